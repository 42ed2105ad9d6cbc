/*
 * Runs the weekly event's rules and its saved state: which week it is, the lap rewards, the board,
 * the order of dice results and the paying out. Nearly everything works on `data`, which is stored
 * as JSON text under one key. Setup must come first, since it reads the configuration that later
 * draws depend on and then the save; UpdateTime then compares the server's week with the saved one
 * and calls InitWeek when they differ. After that TickTimer repeats the check, ProgressPath and
 * ClaimProgress move the player on, and the events tell listeners what changed.
 */
#include "meta/weekly/UIWeeklyEventLogic.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/GameResources.h"
#include "foundation/JsonWrap.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitGameConfig.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "foundation/VorlixKitServerTime.h"
#include "level/hero/Player.h"
#include "screens/UIController.h"

namespace {

using Reward = UIWeeklyEventReward::RewardData;
using RewardType = UIWeeklyEventReward::RewardType;
using TileKind = WeeklyTile::RewardType;

// Keeps LoadConfigs from repeating the same warning each time it runs, until ResetStatics clears
// it.
bool warnedRewardTable = false;

// An empty list gives 0. Range leaves out its upper end, so the index stays inside the list.
int RandomOf(const std::vector<std::int32_t>& list) {
    if (list.empty()) return 0;
    return list[std::size_t(engine::Random::Range(0, int(list.size())))];
}

const char* KindName(RewardType kind) {
    switch (kind) {
        case RewardType::CASH: return "CASH";
        case RewardType::GEMS: return "GEMS";
        case RewardType::WEAPON: return "WEAPON";
        case RewardType::OUTFIT: return "OUTFIT";
        case RewardType::HAMMER: return "HAMMER";
    }
    return "?";
}

int AtOr(const std::vector<std::int32_t>& list, std::size_t i) { return i < list.size() ? list[i] : 0; }

// The lap-reward table from its five rows.
UIWeeklyEventLogic::RewardData TableFrom(const std::vector<std::vector<int>>& rows) {
    // The rows are indexed unchecked: the caller must pass five of them, in this order.
    UIWeeklyEventLogic::RewardData t;
    t.hammerRewards = rows[0];
    t.gemRewards = rows[1];
    t.backupReward = rows[2];
    t.visualRewardOrder = rows[3];
    t.requirements = rows[4];
    return t;
}

// Falls back to looking the panel up, so a screen that was not there during Setup can still be
// found later.
IWeeklyEventScreen* EventScreen(IWeeklyEventScreen* parent) {
    if (parent) return parent;
    UIController* ui = UIController::Instance();
    return ui ? dynamic_cast<IWeeklyEventScreen*>(ui->GetPanel<UIPanel>(UI::WeeklyEvent)) : nullptr;
}

}  // namespace

void UIWeeklyEventLogic::ResetStatics() { warnedRewardTable = false; }

// Tries the tagged controller first and searches the scene's roots only if that fails; callers
// must expect null.
UIWeeklyEventLogic* UIWeeklyEventLogic::Find() {
    if (engine::GameObject* controller = engine::GameObject::FindWithTag("GameController"))
        if (auto* logic = controller->GetComponent<UIWeeklyEventLogic>()) return logic;
    for (engine::GameObject* root : engine::SceneManager::ActiveScene().RootObjects())
        if (auto* logic = root->GetComponentInChildren<UIWeeklyEventLogic>(true)) return logic;
    return nullptr;
}

// ---- set-up and configuration ----

void UIWeeklyEventLogic::Setup() {
    // Configuration goes before the data, because GetRewards below draws from its tables.
    LoadConfigs();
    parent = EventScreen(nullptr);
    LoadData();
    // The third reward is the big prize. If the player came to own it some other way before
    // earning it here, the rewards are drawn again, all three of them. Once every lap is claimed
    // they are left alone. A fresh save has no rewards yet, which the size test covers.
    if (data.rewards.size() >= 3 && data.claimedProgress < GetHighestCurrentRequirement()) {
        const Reward& prize = data.rewards[2];
        const Unlocks& owned = GameResources::Instance() ? GameResources::Instance()->unlocks : Unlocks{};
        if (prize.reward == RewardType::WEAPON && owned.IsUnlocked(prize.weapon)) {
            data.rewards = GetRewards();
            engine::Log::Info("RESETTING REWARDS");
        } else if (prize.reward == RewardType::OUTFIT && owned.IsUnlocked(prize.outfit)) {
            data.rewards = GetRewards();
            engine::Log::Info("RESETTING REWARSD");
        }
    }
    SaveData();
    UpdateTime();
    OnDataUpdated.Invoke();
}

void UIWeeklyEventLogic::LoadData() {
    const std::string text = engine::Engine::Store().GetString(KEY_WEEKLYEVENT_DATA);
    data = Data{};
    if (text.empty()) return;
    // Parsed into a separate object, so text that fails halfway leaves `data` at its defaults and
    // not half filled.
    Data read;
    std::string error;
    if (engine::FromJsonText(text, read, &error)) {
        data = std::move(read);
        return;
    }
    // Kept aside before the save below overwrites it; the week is set up afresh.
    Var::KeepUnreadable(KEY_WEEKLYEVENT_DATA, error);
}

void UIWeeklyEventLogic::LoadConfigs() {
    const VorlixKitGameConfig& remote = VorlixKit::gameConfig();
    const VorlixKitGameConfig builtIn{};
    config = Config{};
    // Remote numbers are forced into working ranges. A gem price of 0 becomes 1, so a roll is not
    // given away, and an advert limit of 50 becomes 10.
    config.maxAdsForDice = std::clamp(remote.we_max_ads_for_dice, 1, 10);
    // 0 would make the advert debt's split divide by zero.
    config.adCooldown = std::clamp(remote.we_ad_cooldown, 1, int(WEEK_IN_SECONDS));
    config.diceForAd = std::clamp(remote.we_dice_for_ad, 1, 100);
    config.diceForGems = std::clamp(remote.we_dice_for_gems, 1, 100);
    config.gemsRollPrice = std::clamp(remote.we_gems_roll_price, 1, 10000);
    config.autoRoll = remote.we_auto_roll == 1;
    config.diceRolls = QuixUtils::JsonWrap<int>::FromJson(remote.we_dice_rolls, "[]");

    auto boards = QuixUtils::JsonWrap3<int>::FromJson(remote.we_map_constructions, builtIn.we_map_constructions);
    for (const auto& board : boards) {
        MapConstructionData m;
        if (!board.empty())
            for (int kind : board[0]) m.rewardsLayout.push_back(TileKind(kind));
        // A missing or empty value list becomes a single fallback value, so GetMap has something
        // to draw. A board with just a layout and [50] gets cash 50, gems 10, hammers 3 and
        // puzzles 1.
        auto group = [&](std::size_t i, int fallback) {
            return board.size() > i && !board[i].empty() ? board[i] : std::vector<std::int32_t>{fallback};
        };
        m.rewardValuesCash = group(1, 25);
        m.rewardValuesGems = group(2, 10);
        m.rewardValuesHammers = group(3, 3);
        m.rewardValuesPuzzles = group(4, 1);
        // A board without tiles would also make GetMap return an empty map, which it takes to mean
        // that none has been drawn.
        if (m.rewardsLayout.empty()) {
            engine::Log::Warning("UIWeeklyEventLogic: a we_map_constructions board has no layout; it is skipped");
            continue;
        }
        config.mapsData.push_back(std::move(m));
    }
    if (config.mapsData.empty()) {
        engine::Log::Warning("UIWeeklyEventLogic: we_map_constructions holds no board; the built-in board is used");
        // Indexed without checks, so the built-in text must keep five lists for each board.
        for (const auto& board : QuixUtils::JsonWrap3<int>::FromJson(builtIn.we_map_constructions)) {
            MapConstructionData m;
            for (int kind : board[0]) m.rewardsLayout.push_back(TileKind(kind));
            m.rewardValuesCash = board[1];
            m.rewardValuesGems = board[2];
            m.rewardValuesHammers = board[3];
            m.rewardValuesPuzzles = board[4];
            config.mapsData.push_back(std::move(m));
        }
    }

    auto rows = QuixUtils::JsonWrap2<int>::FromJson(remote.we_reward_data, builtIn.we_reward_data);
    // The row count is tested first because rows[4] is read last. That row needs three entries,
    // one lap requirement for each reward GetRewards builds.
    const bool usable = rows.size() == 5 && std::ranges::none_of(rows, [](const auto& r) { return r.empty(); }) &&
                        rows[4].size() >= 3;
    if (!usable) {
        if (!warnedRewardTable)
            engine::Log::Warning("UIWeeklyEventLogic: we_reward_data \"", remote.we_reward_data,
                                 "\" is not five rows of amounts; the built-in table is used");
        warnedRewardTable = true;
        rows = QuixUtils::JsonWrap2<int>::FromJson(builtIn.we_reward_data);
    }
    config.rewardData = TableFrom(rows);
}

// ---- the clock ----

std::int64_t UIWeeklyEventLogic::GetServerTime() {
    // Stale time gives -1 and, as a side effect, puts the event into NO_INTERNET, which notifies
    // listeners.
    if (VorlixKitServerTime::IsTimeFresh()) return VorlixKitServerTime::GetLiveServerTime();
    SetStatus(Status::NO_INTERNET);
    return -1;
}

void UIWeeklyEventLogic::SetStatus(Status s) {
    // UpdateTime sets the status on each run, so without this test listeners would be called even
    // when nothing changed.
    if (status == s) return;
    status = s;
    OnStatusUpdated.Invoke();
}

void UIWeeklyEventLogic::UpdateTime() {
    const std::int64_t server = GetServerTime();
    // Without server time the week and the countdowns stay as they were; the device clock is not
    // used instead.
    if (server == -1) return;
    startTime = EPOCH;
    currentTime = server + addedHours * 3600;
    const std::int64_t elapsed = currentTime - startTime;
    const std::int64_t d = elapsed / DAY_IN_SECONDS;  // truncated towards zero
    // Example: 17 days after the epoch, 17 / 7 is 2, so the base is two weeks in and the week
    // number is 3.
    const std::int64_t base = startTime + (d / 7) * WEEK_IN_SECONDS;
    // The cooldown lies at the front of the week. With 24 hours, the week that begins on day 14
    // opens after day 15 and ends on day 21.
    weekStartTime = base + std::int64_t(VorlixKit::gameConfig().we_cooldown) * 3600;
    weekEndTime = base + WEEK_IN_SECONDS;
    const int wn = int(d / 7 + 1);
    // -1 marks a save with no week yet. Handled before the comparison below, so the first week
    // does not count as a passed one and keeps reward place 0.
    if (data.weekNumber == -1) InitWeek(wn, 0, false);
    timeToWeekEnd = weekEndTime - currentTime;
    // Once all laps are claimed the wait is for the next week's opening. On day 17 with an opening
    // on day 15 that gives 15 + 7 - 17 = 5 days; unclaimed, it gives -2.
    timeToNextWeekStart = data.claimedProgress >= GetHighestCurrentRequirement()
                              ? weekStartTime + WEEK_IN_SECONDS - currentTime
                              : weekStartTime - currentTime;
    // Any difference starts a new week, and the prize place moves on by one however many weeks
    // were missed.
    if (wn != data.weekNumber) InitWeek(wn, data.rewardNumber + 1, true);
    SetStatus(currentTime <= weekStartTime ? Status::COOLDOWN : Status::ACTIVE);
    OnTimerUpdated.Invoke();
}

void UIWeeklyEventLogic::TickTimer() {
    tickTimer += engine::Time::DeltaTime();
    if (tickTimer < tickInterval) return;
    UpdateTime();
    // Subtracting keeps the remainder, so the ticks do not drift: with an interval of 1, a timer
    // at 1.02 goes on from 0.02.
    tickTimer -= tickInterval;
}

// ---- a week ----

void UIWeeklyEventLogic::InitWeek(int wn, int rw, bool nextWeek) {
    // Must be set before GetRewards, which starts its search at this place and writes back the one
    // it settled on.
    data.rewardNumber = rw;
    data.weekNumber = wn;
    data.rewards = GetRewards();
    // An empty map makes GetMap draw a new board for this week.
    data.currentMap.clear();
    data.weekStartTimestamp = GetServerTime();
    data.progress = 0;
    data.claimedProgress = 0;
    data.eventDone = false;
    // Counted before the analytics call, so the report carries the new number.
    if (nextWeek) data.weeksPassed += 1;
    AnalyticsLogger::LogDiceEventStarted(data.weeksPassed);
    data.currentDiceRoll = 0;
    // The week's results are settled here and saved, to be read from index 0 on.
    data.diceRolls = ShuffleDice(config.diceRolls);
    // Saved before the event, so listeners meet a week that is complete and stored.
    SaveData();
    OnDataReset.Invoke();
}

// Draws values without putting them back and refuses a third equal value in a row. From {6, 6, 6,
// 1}, once 6, 6 is out, another 6 is refused until the 1 comes, giving 6, 6, 1, 6.
std::vector<std::int32_t> UIWeeklyEventLogic::ShuffleDice(const std::vector<std::int32_t>& values) {
    std::vector<std::int32_t> pool = values, result;
    int last = -1, secondLast = -1, refusals = 0;
    while (!pool.empty()) {
        const std::size_t at = std::size_t(engine::Random::Range(0, int(pool.size())));
        const int value = pool[at];
        if (value == last && value == secondLast) {
            // With nothing but equal values left the loop would never end, so the 1000th refusal
            // lets the value through. {6, 6, 6} gets its last 6 this way.
            if (++refusals < 1000) continue;
            engine::Log::Warning("Shuffle safety enacted! Careful with your arrays.");
            refusals = 0;
        }
        pool.erase(pool.begin() + std::ptrdiff_t(at));
        result.push_back(value);
        secondLast = last;
        last = value;
    }
    return result;
}

bool UIWeeklyEventLogic::PrizeFor(int number, Reward& prize) {
    static constexpr WeaponType guns[] = {WeaponType::Ultimate_0, WeaponType::Ultimate_1, WeaponType::Ultimate_2,
                                          WeaponType::Ultimate_3_witcher, WeaponType::Ultimate_4_gravity};
    static constexpr Unlocks::Outfit outfits[] = {Unlocks::Outfit::ultimate_sub_zero, Unlocks::Outfit::ultimate_ghost_rider,
                                                  Unlocks::Outfit::ultimate_dead_space, Unlocks::Outfit::ultimate_geralt,
                                                  Unlocks::Outfit::ultimate_freeman};
    // Keeps the array indexes below within 0 to 4; on false, `prize` is left untouched.
    if (number < 1 || number > 10) return false;
    prize = Reward{};
    // Odd numbers are guns and even ones outfits: 7 gives guns[3] and 10 gives outfits[4].
    if (number % 2 == 1) {
        prize.reward = RewardType::WEAPON;
        prize.weapon = guns[(number - 1) / 2];
    } else {
        prize.reward = RewardType::OUTFIT;
        prize.outfit = outfits[(number - 2) / 2];
    }
    return true;
}

bool UIWeeklyEventLogic::IsLockedPrize(int number) const {
    Reward prize;
    // A number without a prize counts as not locked, so GetRewards passes over it.
    if (!PrizeFor(number, prize)) return false;
    // With no ownership data every prize counts as locked, and the order is followed as it stands.
    if (!GameResources::Instance()) return true;
    const Unlocks& owned = GameResources::Instance()->unlocks;
    return prize.reward == RewardType::WEAPON ? !owned.IsUnlocked(prize.weapon) : !owned.IsUnlocked(prize.outfit);
}

// `rewardNumber` is a place in the visual order, not a prize number. With order {1, 2, 3} and
// place 4, the search starts at 4 % 3 = 1, prize 2; if that is owned it moves on to prize 3.
std::vector<Reward> UIWeeklyEventLogic::GetRewards() {
    const RewardData& table = config.rewardData;
    const std::vector<std::int32_t>& order = table.visualRewardOrder;
    const int n = int(order.size());
    int p = 0, number = 0;
    if (n > 0) {
        p = std::abs(data.rewardNumber % n);
        number = order[std::size_t(p)];
    }
    bool found = IsLockedPrize(number);
    // At most n steps, which ends back at the starting place when everything is owned.
    for (int step = 0; !found && step < n; ++step) {
        p = std::abs((p + 1) % n);
        number = order[std::size_t(p)];
        found = IsLockedPrize(number);
    }
    // Stored so that next week's +1 continues from the prize actually given. An empty order leaves
    // 0.
    data.rewardNumber = p;

    std::vector<Reward> rewards;
    // The order matters: Setup looks for the big prize at index 2, and the requirements are
    // matched by position.
    rewards.emplace_back(RewardType::HAMMER, RandomOf(table.hammerRewards), AtOr(table.requirements, 0));
    rewards.emplace_back(RewardType::GEMS, RandomOf(table.gemRewards), AtOr(table.requirements, 1));
    Reward third;
    if (found) {
        PrizeFor(number, third);
    } else {
        // No locked prize was found, so the third lap pays an amount from the backup row.
        third.reward = VorlixKit::gameConfig().we_use_new_weekly_rewards != 0 ? RewardType::HAMMER : RewardType::GEMS;
        third.value = RandomOf(table.backupReward);
    }
    third.requirement = AtOr(table.requirements, 2);
    rewards.push_back(third);
    return rewards;
}

std::vector<WeeklyMapData> UIWeeklyEventLogic::GetMap(int) {
    // A drawn board stays the same until InitWeek clears it.
    if (!data.currentMap.empty()) return data.currentMap;
    if (config.mapsData.empty()) return {};
    const MapConstructionData& board =
        config.mapsData[std::size_t(engine::Random::Range(0, int(config.mapsData.size())))];
    // Copies, because values are taken out while drawing. Their order must match tile kinds 0 to
    // 3, which index this array.
    std::vector<std::int32_t> lists[4] = {board.rewardValuesCash, board.rewardValuesGems, board.rewardValuesHammers,
                                          board.rewardValuesPuzzles};
    std::vector<WeeklyMapData> map;
    for (std::size_t i = 0; i < board.rewardsLayout.size(); ++i) {
        WeeklyMapData tile;
        tile.reward = board.rewardsLayout[i];
        const int kind = int(tile.reward);
        if (kind >= 0 && kind <= 3 && !lists[kind].empty()) {
            std::vector<std::int32_t>& list = lists[kind];
            // The first tile takes the first value of its list, not a random one. With cash {25,
            // 50, 100} a first cash tile gets 25, and later ones draw from 50 and 100.
            const std::size_t at = i == 0 ? 0 : std::size_t(engine::Random::Range(0, int(list.size())));
            tile.value = list[at];
            if (list.size() > 1) list.erase(list.begin() + std::ptrdiff_t(at));  // the last one is reused
        }
        map.push_back(tile);
    }
    data.currentMap = map;
    return map;
}

// ---- progress and laps ----

void UIWeeklyEventLogic::ProgressPath(int steps) {
    data.progress += steps;
    // Listeners run before the save, so whatever they change in `data` is stored with it.
    OnDataUpdated.Invoke();
    SaveData();
}

void UIWeeklyEventLogic::CreditReward(const Reward& reward) {
    switch (reward.reward) {
        case RewardType::HAMMER: Var::AddHammers(reward.value); break;
        case RewardType::GEMS: Var::AddGems(reward.value); break;
        case RewardType::CASH: Var::AddMoney(reward.value); break;
        case RewardType::WEAPON:
            if (GameResources* res = GameResources::Instance()) res->unlocks.UnlockGun(reward.weapon, true);
            // A won gun is also equipped: the choice is stored first, then the hero is told if the
            // scene has one. Outfits below work the same way.
            Var::SetInt(Var::selected_weapon, int(reward.weapon));
            if (engine::GameObject* hero = engine::GameObject::FindWithTag("Player"))
                if (Player* player = hero->GetComponent<Player>()) player->UpdateWeapon();
            break;
        case RewardType::OUTFIT:
            if (GameResources* res = GameResources::Instance()) res->unlocks.UnlockOutfit(reward.outfit, true);
            Var::SetCharacterVariant(reward.outfit);
            if (engine::GameObject* hero = engine::GameObject::FindWithTag("Player"))
                if (Player* player = hero->GetComponent<Player>()) player->LoadVariation();
            break;
    }
}

namespace {

std::string RewardName(const Reward& r) {
    const GameResources* res = GameResources::Instance();
    switch (r.reward) {
        case RewardType::CASH: return "cash";
        case RewardType::GEMS: return "gems";
        case RewardType::WEAPON: {
            // Without resources or an entry for the gun the name is empty, and the report is still
            // sent.
            const auto* entry = res ? res->GetWeaponData(r.weapon) : nullptr;
            return entry ? entry->name : "";
        }
        case RewardType::OUTFIT: {
            const auto* entry = res ? res->GetOutfit(r.outfit) : nullptr;
            return entry ? entry->name : "";
        }
        case RewardType::HAMMER: return "";
    }
    return "";
}

}  // namespace

void UIWeeklyEventLogic::ClaimProgress(int loopCount) {
    // Collected while `claimedProgress` still holds the old count. A reward is due when its
    // requirement lies above that and not above `loopCount`: with requirements 1, 3, 5 and 1
    // claimed, a count of 3 pays the second reward alone.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < data.rewards.size(); ++i)
        if (data.claimedProgress < data.rewards[i].requirement && data.rewards[i].requirement <= loopCount)
            due.push_back(i);
    // Taken as given, so the count passed in must not fall within a week, or rewards already paid
    // would be due again.
    data.claimedProgress = loopCount;
    SaveData();  // the laps first: a crediting that fails cannot pay the same reward twice
    for (std::size_t i : due) {
        const Reward reward = data.rewards[i];
        engine::Log::Info("Claiming [", i, "] = ", KindName(reward.reward));
        CreditReward(reward);
        // Cash and gems report their amount, the other kinds report 1.
        const bool currency = reward.reward == RewardType::CASH || reward.reward == RewardType::GEMS;
        AnalyticsLogger::LogDiceEventGameReward(data.weeksPassed, int(i) + 1, currency ? reward.value : 1,
                                                RewardName(reward));
        // The screen is told after the crediting, so it can read the new balances.
        if (IWeeklyEventScreen* screen = EventScreen(parent)) screen->OnRewardClaim(reward);
    }
}

int UIWeeklyEventLogic::GetHighestCurrentRequirement() const {
    // With no rewards the result is -1, which a claimed count of 0 already reaches.
    int highest = -1;
    for (const Reward& r : data.rewards) highest = std::max(highest, int(r.requirement));
    return highest;
}

void UIWeeklyEventLogic::SetEventComplete() {
    data.eventDone = true;
    SaveData();
}

std::string UIWeeklyEventLogic::GetTimeLeftThisWeek() const {
    // Both spans date from the last UpdateTime, so the text moves on with the ticks.
    return GetTimeSpanString(status == Status::COOLDOWN ? timeToNextWeekStart : timeToWeekEnd);
}

std::string UIWeeklyEventLogic::GetTimeSpanString(std::int64_t seconds) {
    // Whole days are rounded down: 200000 seconds read as 2 days.
    const std::int64_t days = seconds / DAY_IN_SECONDS;
    if (days >= 1) {
        std::string text = VorlixKitLocalizedUIText::SafeGetText("n_day", "{0} DAYS");
        const std::size_t at = text.find("{0}");
        // A translation may put {0} anywhere; one without it is returned unchanged.
        if (at != std::string::npos) text.replace(at, 3, std::to_string(days));
        return text;
    }
    const bool negative = seconds < 0;
    // The sign is taken off first so that no field comes out negative: -90061 becomes
    // "-1.01:01:01", and 5025 becomes "01:23:45".
    const std::int64_t s = negative ? -seconds : seconds;
    char buffer[48];
    if (s >= DAY_IN_SECONDS)
        std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "",
                      (long long)(s / DAY_IN_SECONDS), (long long)(s % DAY_IN_SECONDS / 3600),
                      (long long)(s % 3600 / 60), (long long)(s % 60));
    else
        std::snprintf(buffer, sizeof buffer, "%s%02lld:%02lld:%02lld", negative ? "-" : "", (long long)(s / 3600),
                      (long long)(s % 3600 / 60), (long long)(s % 60));
    return buffer;
}

void UIWeeklyEventLogic::SaveData() const {
    // Replaces the whole entry, under the same key that LoadData reads.
    engine::Engine::Store().SetString(KEY_WEEKLYEVENT_DATA, engine::ToJsonText(data));
}
