#pragma once
// The one place the game reports analytics: game facts turned into the SDK facade's tracking calls
// (VorlixKit::track*), with each event's name, values and moment fixed here. State lives for the
// run and nothing is stored: the gun of the last level start, the secret level's start time, and
// the shop lists and counters that carry over to their next report. Main thread only.
//
// Identifiers sent as values:
//   gun id      "gun_" + lower-case catalogue category + "_" + lower-case gun type (gun_smg_uzi)
//   outfit id   "outfits_" + lower-case outfit (outfits_default)
//   gun name    lower-case type of the hero's right-hand gun, no prefix
//   pattern     the current pattern object's name with every "(Clone)" removed, trimmed
// A value the enumeration does not declare is written as its decimal number.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/FieldList.h"
#include "foundation/records/Unlocks.h"
#include "foundation/records/WeaponTypes.h"

class AnalyticsLogger {
public:
    // What the level events need of the level and the hero, read by the game layer at the event.
    struct LevelInfo {
        std::string heroGun;                // the gun name
        std::string mode;                   // lower-case level type: simple, boss, bonus, secretmission
        std::vector<std::string> patterns;  // the level's pattern names in path order
        std::string patternName;            // the object name of the hero's current pattern
    };

    // The level description sent as "level_config", keys in this order.
    struct LevelConfigData {
        std::string eventId;  // "start", "complete" or "failed"
        std::string gun;      // the gun name of the last level start
        std::int32_t world = 0;  // stored world index + 1
        std::string mode;
        std::string difficulty;  // adaptive difficulty, three decimals with a dot, no group separators
        std::vector<std::string> chunks;
        ENGINE_FIELDS(eventId, gun, world, mode, difficulty, chunks)
    };

    // ---- levels (level: counted from 1) ----
    static void LogLevelStarted(int level, const LevelInfo& info);
    static void LogLevelCopleted(int level, const LevelInfo& info);
    static void LogLevelFailed(int level, const LevelInfo& info);
    static void LogSecretLevelStarted(const LevelInfo& info);
    // Whole seconds of game time since the secret level's start, truncated.
    static void LogSecretLevelCompleted(const LevelInfo& info);
    static void LogSecretLevelFailed(const LevelInfo& info);

    // ---- screens, clicks, collection, offers ----
    static void LogScreenOpened(std::string_view screen);  // the lower-case panel id
    static void LogClick(std::string_view screen, std::string_view element);
    static void LogWeaponUnlocked(WeaponType weapon, int count);
    static void LogOutfitUnlocked(Unlocks::Outfit outfit, int count);
    static void LogSkinReceived(WeaponType weapon, int skinIndex, std::string_view currency);
    static void LogWeaponSwitched(WeaponType previous, WeaponType current);
    static void LogOutfitChanged(int previous, int current);
    static void LogRewardedOffer(std::string_view rewardedPlace, Unlocks::Outfit outfit);
    static void LogRewardedOffer(std::string_view rewardedPlace, int moneyCount);

    // ---- gun shop and case shop ----
    static void AddShopItem(WeaponType weapon, bool forAds);
    static void AddShopItem(std::string_view item, bool forAds);
    static void LogGunsShop();
    static void AddShopBoughtItem(WeaponType weapon, bool forAds);
    static void AddShopBoughtItem(std::string_view item, bool forAds);
    static void LogGunsShopResult();
    // The best prize: the gun when it is not Invalid, else the outfit when given, else the money.
    static void LogRegularShop(WeaponType weapon, std::optional<Unlocks::Outfit> outfit, int money);
    static void AddChestroomReward(WeaponType weapon, std::optional<Unlocks::Outfit> outfit, int money);
    static void AddChestroomReward();
    static void LogRegularShopResult();

    // ---- missions and secret missions (weaponCategory: 0 when the mission has none) ----
    static void LogQuestAvailable(int contractNumber, int amount, std::string_view contractType, int weaponCategory);
    static void LogQuestCompleted(int contractNumber, int amount, std::string_view contractType, int weaponCategory);
    static void LogQuestRewardClaimed(int contractNumber, int amount, std::string_view contractType, int weaponCategory);
    static void LogQuestFailed(int contractNumber, int amount, std::string_view contractType, int weaponCategory);
    static void LogQuestProgress(int contractNumber, int step, int totalSteps, std::string_view contractType);
    static void LogSecretMissionUnlockStarted(int contractNumber);
    static void LogSecretMissionUnlockStep(int contractNumber, int progress);
    static void LogSecretMissionUnlockDone(int contractNumber);
    static void LogSecretMissionStarted(int missionLevel, int contractNumber);
    static void LogSecretMissionCompleted(int missionLevel, int contractNumber);
    static void LogSecretMissionTimeout(int missionLevel, int contractNumber);
    static void LogScreenShopSecret(int contractNumber, std::string_view rewardsList);
    static void LogScreenShopSecretClose(int contractNumber, int suitcasesOpened, int gemsObtained);

    // ---- the weekly dice game (eventIndex: weeks passed; sent as the week number) ----
    static void LogDiceEventStarted(int eventIndex);
    static void LogDiceEventGameVisit(int eventIndex);
    static void LogDiceEventRollResult(int eventIndex, std::string_view rollResult, std::string_view rollType);
    static void LogDiceEventExit(int eventIndex);
    static void LogDiceEventGameReward(int eventIndex, int rewardNumber, int rewardAmount, std::string_view rewardName);

    // ---- home menu, base, skin machine, story, winter event ----
    // screenShownTime: game time at which the home menu appeared.
    static void LogMenuButton(std::string_view button, double screenShownTime);
    static void LogBaseUnlockRoom(int roomIndex);
    static void LogBaseItemCompleted(int roomIndex, int roomLevel);
    static void LogScreenGunSkinMachine(WeaponType weapon);
    static void LogScreenGunSkinMachineResult(int spinsCount, int gemsCount, WeaponType weapon);
    static void LogScreenStoryUnlock();
    static void LogWinterEventStart();
    static void LogWinterEventRewarded1();
    static void LogWinterEventRewarded2();

    // ---- forms ----
    static std::string GetLevelInfoJson(std::string_view eventType, const LevelInfo& info);
    static std::string GetWeaponId(WeaponType weapon);
    static std::string GetOutfitId(Unlocks::Outfit outfit);
    static std::string GetOutfitId(int outfit) { return GetOutfitId(Unlocks::Outfit(outfit)); }
    // "available" or "not_available".
    static std::string GetRewardedStatus(std::string_view rewardedPlace);
    // The level's patterns without those whose lower-case name holds start, empty, checkpoint,
    // finish or shop.
    static std::vector<std::string> Chunks(const std::vector<std::string>& patterns);
    static std::string PatternName(std::string_view objectName);
    // Three decimals, a dot and no group separators, whatever the locale.
    static std::string DifficultyText(float difficulty);

    static void ResetStatics();
};
