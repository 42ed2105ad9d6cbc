/*
 * Turns game happenings into analytics events: Log methods build ids and numbers and pass them to
 * VorlixKit, some also writing them to the log. One state object, g, carries what must last
 * between calls. A level's start stores the gun that its later events report, so it has to be
 * logged before the level's end. Shop and chest methods starting with Add collect entries until
 * the matching Log method sends and clears them.
 */
#include "foundation/AnalyticsLogger.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/time/Time.h"
#include "foundation/GameResources.h"
#include "foundation/ValueText.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/records/WeaponNames.h"

namespace {

// The strings are what gets sent, and they do not always follow the constant's name:
// WEAPON_SWITCH_EVENT goes out as "gun_change".
constexpr std::string_view LEVEL_CONFIG_EVENT = "level_config";
constexpr std::string_view ITEM_EVENT = "item";
constexpr std::string_view WEAPON_SWITCH_EVENT = "gun_change";
constexpr std::string_view OUTFIT_CHANGE_EVENT = "outfit_change";
constexpr std::string_view REWARDED_OFFER_EVENT = "screen_rewarded_offer";
constexpr std::string_view WEAPON_SHOP_EVENT = "screen_shop_guns";
constexpr std::string_view WEAPON_SHOP_RESULT_EVENT = "screen_shop_guns_result";
constexpr std::string_view SCREEN_SHOP_REGULAR_EVENT = "screen_shop_regular";
constexpr std::string_view SCREEN_SHOP_REGULAR_RESULT_EVENT = "screen_shop_regular_result";
constexpr std::string_view MENU_BUTTON_EVENT = "menu_button_clicked";
constexpr std::string_view SECRET_STARTED_EVENT = "secret_mission_level_started";
constexpr std::string_view SECRET_COMPLETE_EVENT = "secret_mission_level_completed";
constexpr std::string_view SECRET_FAILED_EVENT = "secret_mission_level_failed";
constexpr std::string_view SCREEN_GUN_SKIN_MACHINE_EVENT = "screen_gun_skin_machine";
constexpr std::string_view SCREEN_GUN_SKIN_MACHINE_RESULT_EVENT = "screen_gun_skin_machine_result";
constexpr std::string_view SCREEN_STORY_UNLOCK_EVENT = "screen_story_unlock ";  // the blank is part of the name
constexpr std::string_view WINTER_EVENT_START = "event_winter_started";
constexpr std::string_view WINTER_EVENT_RECEIVED_REWARD_1 = "event_winter_reward_1_received";
constexpr std::string_view WINTER_EVENT_RECEIVED_REWARD_2 = "event_winter_reward_2_received";
// The two prefixes start item ids; they are not event names.
constexpr std::string_view PREFIX_OUTFIT = "outfits_";
constexpr std::string_view PREFIX_WEAPON = "gun_";

// The item lists are comma-separated text, ready to send. The initial values here are also the
// reset values, since ResetStatics assigns a fresh State.
struct State {
    std::string startLevelWeaponId;
    double secretStartTime = 0;
    std::string shopItemsMoney, shopItemsAds, boughtItemsMoney, boughtItemsAds;
    int weaponShopBoughtItemsCount = 0;
    std::string chestroomReward;
    int chestroomOpenedChests = 0;
};
State g;

std::string Lower(std::string text) {
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The member name, or the decimal number of an undeclared value.
template <class E> std::string NameOr(std::string_view name, E value) {
    // The cast gives std::to_string an integer whatever kind of enum E is; an unnamed value 37
    // becomes "37".
    return Lower(name.empty() ? std::to_string(static_cast<long long>(value)) : std::string(name));
}

// Adds the comma only between items: "a" and then "b" give "a,b", with none at the front.
void Append(std::string& list, std::string_view item) {
    if (!list.empty()) list += ',';
    list += item;
}

// Whole seconds since LogSecretLevelStarted, cut off rather than rounded: 12.9 gives 12. Without
// that call the start is 0 and the result is the full elapsed time.
int SecretSeconds() { return int(engine::Time::Elapsed() - g.secretStartTime); }

// Picks one prize in a fixed order: weapon, then outfit, then money. The outfit counts by being
// present, whatever its value, and money is the fallback even at 0, which gives "0".
std::string BestPrizeId(WeaponType weapon, std::optional<Unlocks::Outfit> outfit, int money) {
    if (weapon != WeaponType::Invalid) return AnalyticsLogger::GetWeaponId(weapon);
    if (outfit) return AnalyticsLogger::GetOutfitId(*outfit);
    return std::to_string(money);
}

// Counts the catalogue's unlocked guns at the moment of the call, so an unlock made just before is
// included. Without a catalogue the event still goes out, with 0.
int OwnedGuns() {
    const GameResources* catalogue = GameResources::Instance();
    return catalogue ? int(catalogue->unlocks.guns.size()) : 0;
}

int OwnedOutfits() {
    const GameResources* catalogue = GameResources::Instance();
    return catalogue ? int(catalogue->unlocks.outfits.size()) : 0;
}

// The configuration is built at sending time, so the start and the end of one level can report
// different difficulties.
void SendLevelConfig(std::string_view eventId, const AnalyticsLogger::LevelInfo& info) {
    VorlixKit::trackEvent(LEVEL_CONFIG_EVENT, AnalyticsLogger::GetLevelInfoJson(eventId, info));
}

}  // namespace

// ---- forms ----

std::vector<std::string> AnalyticsLogger::Chunks(const std::vector<std::string>& patterns) {
    // These must stay lower case, as they are compared with the lowered name. A match anywhere in
    // the name leaves it out, so "Workshop_2" goes because of "shop".
    static constexpr std::string_view kLeftOut[] = {"start", "empty", "checkpoint", "finish", "shop"};
    std::vector<std::string> chunks;
    for (const std::string& name : patterns) {
        const std::string lower = Lower(name);
        if (std::none_of(std::begin(kLeftOut), std::end(kLeftOut),
                         [&](std::string_view word) { return lower.find(word) != std::string::npos; }))
            chunks.push_back(name);
    }
    // The kept names have their original case, order and repeats; lowering served just the
    // comparison.
    return chunks;
}

std::string AnalyticsLogger::PatternName(std::string_view objectName) {
    std::string name(objectName);
    // Removes every copy of the suffix, 7 being its length: "Door(Clone)(Clone)" becomes "Door".
    // Each pass shortens the name, so the loop ends.
    for (std::size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
    // Taking an unsigned char keeps std::isspace within the values it accepts.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!name.empty() && blank(name.back())) name.pop_back();
    // Blanks are trimmed after the suffix is gone, so "Door (Clone)" also ends as "Door". A name
    // of blanks alone is already empty here and stays so.
    std::size_t first = 0;
    while (first < name.size() && blank(name[first])) ++first;
    return name.substr(first);
}

// Three decimals with a point in any locale, so 1.25 gives "1.250". The largest float has 39
// digits before the point; with sign, point and decimals that takes 44 of the 64 characters.
std::string AnalyticsLogger::DifficultyText(float difficulty) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, double(difficulty), std::chars_format::fixed, 3);
    return ec == std::errc() ? std::string(buffer, end) : "0.000";
}

// Besides returning the text it writes it to the log, so each call leaves a log line.
std::string AnalyticsLogger::GetLevelInfoJson(std::string_view eventType, const LevelInfo& info) {
    LevelConfigData data;
    data.eventId = eventType;
    // Comes from the stored start of the level, not from info.heroGun, so a gun switched during
    // play does not change it.
    data.gun = g.startLevelWeaponId;
    // Counted from 1 in the event: world 0 is sent as 1.
    data.world = Var::GetWorld() + 1;
    data.chunks = Chunks(info.patterns);
    data.difficulty = DifficultyText(Var::adaptive_difficulty_increaser());
    data.mode = Lower(info.mode);
    std::string json = engine::ToJsonText(data);
    engine::Log::Info(json);
    return json;
}

// The form is "gun_<category>_<weapon>" in lower case. With no catalogue or no entry for the
// weapon, the category part is that of WeaponCategory::Invalid, so an id always comes back.
std::string AnalyticsLogger::GetWeaponId(WeaponType weapon) {
    const GameResources* catalogue = GameResources::Instance();
    const WeaponsData::WeaponData* entry = catalogue ? catalogue->GetWeaponData(weapon) : nullptr;
    const WeaponCategory category = entry ? entry->category : WeaponCategory::Invalid;
    return std::string(PREFIX_WEAPON) + NameOr(WeaponCategoryName(category), category) + "_" +
           NameOr(WeaponTypeName(weapon), weapon);
}

std::string AnalyticsLogger::GetOutfitId(Unlocks::Outfit outfit) {
    return std::string(PREFIX_OUTFIT) + Lower(ValueText(outfit));
}

// Asks at the moment of the call, so the answer describes the time the offer is logged.
std::string AnalyticsLogger::GetRewardedStatus(std::string_view rewardedPlace) {
    return VorlixKit::isRewardedAvailable(rewardedPlace) ? "available" : "not_available";
}

// ---- levels ----

void AnalyticsLogger::LogLevelStarted(int level, const LevelInfo& info) {
    // Must come before SendLevelConfig, which reads it for the "start" event.
    g.startLevelWeaponId = info.heroGun;
    VorlixKit::trackLevelStarted(level);
    SendLevelConfig("start", info);
}

void AnalyticsLogger::LogLevelCopleted(int level, const LevelInfo& info) {
    VorlixKit::trackLevelCompleted(level, 0);
    SendLevelConfig("complete", info);
}

void AnalyticsLogger::LogLevelFailed(int level, const LevelInfo& info) {
    // The pattern name is cleaned first, so copies of one pattern report alike: "Bridge_2(Clone)"
    // is sent as "Bridge_2".
    VorlixKit::trackLevelFailed("", level, 0, PatternName(info.patternName));
    SendLevelConfig("failed", info);
}

// Marks the time that the completed and failed events measure from. The gun is stored in the same
// place as for ordinary levels, so starting either kind replaces the other's.
void AnalyticsLogger::LogSecretLevelStarted(const LevelInfo& info) {
    g.secretStartTime = engine::Time::Elapsed();
    g.startLevelWeaponId = info.heroGun;
    VorlixKit::trackEvent(SECRET_STARTED_EVENT);
    SendLevelConfig("start", info);
}

void AnalyticsLogger::LogSecretLevelCompleted(const LevelInfo& info) {
    VorlixKit::trackEvent(SECRET_COMPLETE_EVENT, SecretSeconds());
    SendLevelConfig("complete", info);
}

void AnalyticsLogger::LogSecretLevelFailed(const LevelInfo& info) {
    // The seconds are those since the secret level started, as on completion.
    VorlixKit::trackEvent(SECRET_FAILED_EVENT, SecretSeconds(), 0, PatternName(info.patternName));
    SendLevelConfig("failed", info);
}

// ---- screens, clicks, collection, offers ----

void AnalyticsLogger::LogScreenOpened(std::string_view screen) { VorlixKit::trackScreen(screen); }

void AnalyticsLogger::LogClick(std::string_view screen, std::string_view element) {
    VorlixKit::trackClick(screen, element);
}

// Weapons, outfits and skins share one event name; the id's prefix tells them apart.
void AnalyticsLogger::LogWeaponUnlocked(WeaponType weapon, int count) {
    VorlixKit::trackEvent(ITEM_EVENT, count, 0, GetWeaponId(weapon));
}

void AnalyticsLogger::LogOutfitUnlocked(Unlocks::Outfit outfit, int count) {
    VorlixKit::trackEvent(ITEM_EVENT, count, 0, GetOutfitId(outfit));
}

void AnalyticsLogger::LogSkinReceived(WeaponType weapon, int skinIndex, std::string_view currency) {
    // For skin 3 the id is "skins_", the weapon id and "_skin_index_3"; the currency travels as a
    // separate text.
    VorlixKit::trackEvent(ITEM_EVENT, "skins_" + GetWeaponId(weapon) + "_skin_index_" + std::to_string(skinIndex),
                          currency);
}

void AnalyticsLogger::LogWeaponSwitched(WeaponType previous, WeaponType current) {
    const int owned = OwnedGuns();
    // The old id goes before the new one. Both are text, so the compiler would not notice a swap.
    const std::string from = GetWeaponId(previous), to = GetWeaponId(current);
    engine::Log::Info(WEAPON_SWITCH_EVENT, " ", owned, " ", from, " ", to);
    VorlixKit::trackEvent(WEAPON_SWITCH_EVENT, owned, from, to);
}

// The two numbers convert to Unlocks::Outfit when passed to GetOutfitId.
void AnalyticsLogger::LogOutfitChanged(int previous, int current) {
    const int owned = OwnedOutfits();
    const std::string from = GetOutfitId(previous), to = GetOutfitId(current);
    engine::Log::Info(OUTFIT_CHANGE_EVENT, " ", owned, " ", from, " ", to);
    VorlixKit::trackEvent(OUTFIT_CHANGE_EVENT, owned, from, to);
}

void AnalyticsLogger::LogRewardedOffer(std::string_view rewardedPlace, Unlocks::Outfit outfit) {
    VorlixKit::trackEvent(REWARDED_OFFER_EVENT, GetOutfitId(outfit), GetRewardedStatus(rewardedPlace));
}

// A plain int selects this overload and is reported as money, so an outfit has to be passed as
// Unlocks::Outfit.
void AnalyticsLogger::LogRewardedOffer(std::string_view rewardedPlace, int moneyCount) {
    VorlixKit::trackEvent(REWARDED_OFFER_EVENT, std::to_string(moneyCount), GetRewardedStatus(rewardedPlace));
}

// ---- gun shop and case shop ----

void AnalyticsLogger::AddShopItem(WeaponType weapon, bool forAds) { AddShopItem(GetWeaponId(weapon), forAds); }

// Call once per item on show, before LogGunsShop; the same item added twice is listed twice.
void AnalyticsLogger::AddShopItem(std::string_view item, bool forAds) {
    Append(forAds ? g.shopItemsAds : g.shopItemsMoney, item);
}

void AnalyticsLogger::LogGunsShop() {
    engine::Log::Info(WEAPON_SHOP_EVENT, " ", g.shopItemsMoney, " ", g.shopItemsAds);
    VorlixKit::trackEvent(WEAPON_SHOP_EVENT, g.shopItemsMoney, g.shopItemsAds);
    // Cleared after sending so that the next shop visit starts with empty lists.
    g.shopItemsMoney.clear();
    g.shopItemsAds.clear();
}

void AnalyticsLogger::AddShopBoughtItem(WeaponType weapon, bool forAds) {
    AddShopBoughtItem(GetWeaponId(weapon), forAds);
}

// One count covers both lists: two items bought for money and one for ads give 3.
void AnalyticsLogger::AddShopBoughtItem(std::string_view item, bool forAds) {
    ++g.weaponShopBoughtItemsCount;
    Append(forAds ? g.boughtItemsAds : g.boughtItemsMoney, item);
}

void AnalyticsLogger::LogGunsShopResult() {
    engine::Log::Info(WEAPON_SHOP_RESULT_EVENT, " ", g.weaponShopBoughtItemsCount, " ", g.boughtItemsMoney, " ",
                      g.boughtItemsAds);
    VorlixKit::trackEvent(WEAPON_SHOP_RESULT_EVENT, g.weaponShopBoughtItemsCount, g.boughtItemsMoney, g.boughtItemsAds);
    g.boughtItemsMoney.clear();
    g.boughtItemsAds.clear();
    // The count is reset together with the lists, or the next result would report more items than
    // it names.
    g.weaponShopBoughtItemsCount = 0;
}

// Needs no collected state and leaves the chest count and reward alone.
void AnalyticsLogger::LogRegularShop(WeaponType weapon, std::optional<Unlocks::Outfit> outfit, int money) {
    const std::string prize = BestPrizeId(weapon, outfit, money);
    engine::Log::Info(SCREEN_SHOP_REGULAR_EVENT, " ", prize);
    VorlixKit::trackEvent(SCREEN_SHOP_REGULAR_EVENT, "", prize);
}

// The count adds up, but the reward is replaced, so the result names the latest one.
void AnalyticsLogger::AddChestroomReward(WeaponType weapon, std::optional<Unlocks::Outfit> outfit, int money) {
    g.chestroomReward = BestPrizeId(weapon, outfit, money);
    ++g.chestroomOpenedChests;
}

// Counts a chest without touching the reward. A weapon chest followed by two of these gives a
// count of 3 and that weapon's id.
void AnalyticsLogger::AddChestroomReward() { ++g.chestroomOpenedChests; }

void AnalyticsLogger::LogRegularShopResult() {
    engine::Log::Info(SCREEN_SHOP_REGULAR_RESULT_EVENT, " ", g.chestroomOpenedChests, " ", g.chestroomReward);
    VorlixKit::trackEvent(SCREEN_SHOP_REGULAR_RESULT_EVENT, g.chestroomOpenedChests, 0, g.chestroomReward);
    g.chestroomOpenedChests = 0;
    g.chestroomReward.clear();
}

// ---- missions and secret missions ----

void AnalyticsLogger::LogQuestAvailable(int contractNumber, int amount, std::string_view contractType, int weaponCategory) {
    // The three numbers go first and the type last, unlike the parameter order here. The other
    // quest events that take a weapon category send the same layout.
    VorlixKit::trackEvent("quest_available", contractNumber, amount, weaponCategory, contractType);
}

void AnalyticsLogger::LogQuestCompleted(int contractNumber, int amount, std::string_view contractType, int weaponCategory) {
    VorlixKit::trackEvent("quest_completed", contractNumber, amount, weaponCategory, contractType);
}

void AnalyticsLogger::LogQuestRewardClaimed(int contractNumber, int amount, std::string_view contractType,
                                            int weaponCategory) {
    VorlixKit::trackEvent("quest_reward_claimed", contractNumber, amount, weaponCategory, contractType);
}

void AnalyticsLogger::LogQuestFailed(int contractNumber, int amount, std::string_view contractType, int weaponCategory) {
    VorlixKit::trackEvent("quest_failed", contractNumber, amount, weaponCategory, contractType);
}

void AnalyticsLogger::LogQuestProgress(int contractNumber, int step, int totalSteps, std::string_view contractType) {
    // The step and the total take the places that amount and weapon category have in the other
    // quest events.
    VorlixKit::trackEvent("quest_progress", contractNumber, step, totalSteps, contractType);
}

void AnalyticsLogger::LogSecretMissionUnlockStarted(int contractNumber) {
    VorlixKit::trackEvent("secret_mission_unlock_started", contractNumber);
}

void AnalyticsLogger::LogSecretMissionUnlockStep(int contractNumber, int progress) {
    VorlixKit::trackEvent("secret_mission_unlock_step", contractNumber, progress);
}

void AnalyticsLogger::LogSecretMissionUnlockDone(int contractNumber) {
    VorlixKit::trackEvent("secret_mission_unlock_done", contractNumber);
}

void AnalyticsLogger::LogSecretMissionStarted(int missionLevel, int contractNumber) {
    // The contract number is sent first although the mission level is the first parameter. Both
    // are ints, so a mix-up would compile; the completed and timeout events use the same order.
    VorlixKit::trackEvent("secret_mission_started", contractNumber, missionLevel);
}

void AnalyticsLogger::LogSecretMissionCompleted(int missionLevel, int contractNumber) {
    VorlixKit::trackEvent("secret_mission_completed", contractNumber, missionLevel);
}

void AnalyticsLogger::LogSecretMissionTimeout(int missionLevel, int contractNumber) {
    VorlixKit::trackEvent("secret_mission_timeout", contractNumber, missionLevel);
}

void AnalyticsLogger::LogScreenShopSecret(int contractNumber, std::string_view rewardsList) {
    VorlixKit::trackEvent("screen_shop_secret", contractNumber, 0, rewardsList);
}

void AnalyticsLogger::LogScreenShopSecretClose(int contractNumber, int suitcasesOpened, int gemsObtained) {
    // Suitcases come before gems, both after the contract number.
    VorlixKit::trackEvent("screen_shop_secret_close", contractNumber, suitcasesOpened, gemsObtained, "");
}

// ---- the weekly dice game ----

void AnalyticsLogger::LogDiceEventStarted(int eventIndex) { VorlixKit::trackEvent("dice_game_event_started", eventIndex + 1); }

// Dice events send the index counted from 1, so event 0 is reported as 1.
void AnalyticsLogger::LogDiceEventGameVisit(int eventIndex) { VorlixKit::trackEvent("dice_game_visit", eventIndex + 1); }

void AnalyticsLogger::LogDiceEventRollResult(int eventIndex, std::string_view rollResult, std::string_view rollType) {
    VorlixKit::trackEvent("dice_game_roll_result", eventIndex + 1, rollResult, rollType);
}

void AnalyticsLogger::LogDiceEventExit(int eventIndex) { VorlixKit::trackEvent("dice_game_exit", eventIndex + 1); }

void AnalyticsLogger::LogDiceEventGameReward(int eventIndex, int rewardNumber, int rewardAmount,
                                             std::string_view rewardName) {
    // Just the event index is shifted; the reward number and amount go out as given.
    VorlixKit::trackEvent("dice_game_reward", eventIndex + 1, rewardNumber, rewardAmount, rewardName);
}

// ---- home menu, base, skin machine, story, winter event ----

void AnalyticsLogger::LogMenuButton(std::string_view button, double screenShownTime) {
    // The caller's time must come from engine::Time::Elapsed as well. Shown at 10.0 and pressed at
    // 12.5 gives 2500.
    const int milliseconds = int((engine::Time::Elapsed() - screenShownTime) * 1000);
    engine::Log::Info(MENU_BUTTON_EVENT, " ", milliseconds, " ", button, " menu");
    VorlixKit::trackEvent(MENU_BUTTON_EVENT, milliseconds, button, "menu");
}

void AnalyticsLogger::LogBaseUnlockRoom(int roomIndex) {
    // The room index is sent unshifted, so the first room is "room_0" if the caller counts from 0.
    VorlixKit::trackEvent("unlock_room", "room_" + std::to_string(roomIndex));
}

void AnalyticsLogger::LogBaseItemCompleted(int roomIndex, int roomLevel) {
    // The level goes as a number and the room as text, in the same "room_" form as the unlock
    // event.
    VorlixKit::trackEvent("room_stage", roomLevel, 0, "room_" + std::to_string(roomIndex));
}

void AnalyticsLogger::LogScreenGunSkinMachine(WeaponType weapon) {
    VorlixKit::trackEvent(SCREEN_GUN_SKIN_MACHINE_EVENT, GetWeaponId(weapon));
}

void AnalyticsLogger::LogScreenGunSkinMachineResult(int spinsCount, int gemsCount, WeaponType weapon) {
    VorlixKit::trackEvent(SCREEN_GUN_SKIN_MACHINE_RESULT_EVENT, spinsCount, gemsCount, GetWeaponId(weapon));
}

void AnalyticsLogger::LogScreenStoryUnlock() { VorlixKit::trackEvent(SCREEN_STORY_UNLOCK_EVENT); }
void AnalyticsLogger::LogWinterEventStart() { VorlixKit::trackEvent(WINTER_EVENT_START); }
void AnalyticsLogger::LogWinterEventRewarded1() { VorlixKit::trackEvent(WINTER_EVENT_RECEIVED_REWARD_1); }
void AnalyticsLogger::LogWinterEventRewarded2() { VorlixKit::trackEvent(WINTER_EVENT_RECEIVED_REWARD_2); }

// Puts back every starting value, so collected items and chests not yet sent are dropped, as are
// the stored gun and the secret level's start time.
void AnalyticsLogger::ResetStatics() { g = State{}; }
