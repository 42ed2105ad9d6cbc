// The weekly board's rules on a test clock: the week clock and its status, the week's prize and
// backup rewards, the dice shuffle, lap claiming without a screen, the default board, the time
// texts, the stored record's shape and what bad remote or stored input falls back to.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/KeyValueStore.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitGameConfig.h"
#include "meta/weekly/UIWeeklyEventLogic.h"

namespace {

using Logic = UIWeeklyEventLogic;
using Status = Logic::Status;
using RT = UIWeeklyEventReward::RewardType;
using TK = WeeklyTile::RewardType;

// Runs the weekly logic without a scene, on a server clock that is a plain number moved by the
// tests. Adding the component loads the stored week or deals a new one at once, so making a second
// logic acts as a restart that reads back what the first one saved. Rewards are paid into Var and
// the unlocks of GameResources, which is where the tests look for them. Statics and remote config
// outlive a single test, so SetUp resets them before a logic is made.
constexpr std::int64_t kEpoch = 1'578'297'600;

class TestLogic : public UIWeeklyEventLogic {
public:
    // Static, so that a test can set the time before a logic exists and all the logics it makes
    // share one clock. A negative value stands for having no server time.
    static inline std::int64_t server = kEpoch;
    // The failing branch sets the status as well as returning -1; the clock test reads that status
    // after UpdateTime.
    std::int64_t GetServerTime() override {
        if (server >= 0) return server;
        SetStatus(Status::NO_INTERNET);
        return -1;
    }
};

class WeeklyLogicTest : public testing::Test {
protected:
    void SetUp() override {
        TestLogic::server = kEpoch;
        Logic::ResetStatics();
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        // Has to exist before the first Make, because dealing the week looks in its unlocks to see
        // which prizes are owned.
        engine::GameObject::Create("Resources").AddComponent<GameResources>();
    }
    void TearDown() override { VorlixKit::SetGameConfig(VorlixKitGameConfig{}); }

    // Each call adds a further logic next to the earlier ones. They share the store, the clock and
    // the statics, but each has its own data.
    TestLogic& Make() { return engine::GameObject::Create("GameplayController").AddComponent<TestLogic>(); }
    static Unlocks& Owned() { return GameResources::Instance()->unlocks; }

    // As a member it is built before SetUp and destroyed after TearDown, so objects and the store
    // can be used in both.
    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
};

TEST_F(WeeklyLogicTest, TheWeekClockRunsFromTheEpochAndOpensTheBoardAnHourIntoTheWeek) {
    TestLogic& logic = Make();
    EXPECT_EQ(logic.data.weekNumber, 1);
    EXPECT_EQ(logic.status, Status::COOLDOWN);
    // At the very first second of the week the board is still closed, with the full hour of 3600
    // seconds to wait.
    EXPECT_EQ(logic.timeToNextWeekStart, 3600);
    EXPECT_EQ(logic.data.weeksPassed, 0);
    EXPECT_EQ(logic.data.rewardNumber, 0);
    ASSERT_EQ(logic.data.rewards.size(), 3u);
    EXPECT_EQ(logic.data.rewards[2].reward, RT::WEAPON);
    EXPECT_EQ(logic.data.rewards[2].weapon, WeaponType::Ultimate_0);

    int statusChanges = 0, resets = 0;
    auto s1 = logic.OnStatusUpdated.Subscribe([&] { ++statusChanges; });
    auto s2 = logic.OnDataReset.Subscribe([&] { ++resets; });
    TestLogic::server = kEpoch + 3601;
    logic.UpdateTime();
    EXPECT_EQ(logic.status, Status::ACTIVE);
    EXPECT_EQ(statusChanges, 1);

    // The last second of week 1: a week is 604800 seconds and this is the epoch plus 604799, so 1
    // second is left and no reset is due.
    TestLogic::server = 1'578'902'399;
    logic.UpdateTime();
    EXPECT_EQ(logic.data.weekNumber, 1);
    EXPECT_EQ(logic.timeToWeekEnd, 1);
    EXPECT_EQ(resets, 0);

    logic.data.progress = 40;
    // The epoch plus exactly 604800 seconds already belongs to week 2. The change of week clears
    // the progress of 40, moves on to the next prize and starts a new hour of cooldown.
    TestLogic::server = 1'578'902'400;
    logic.UpdateTime();
    EXPECT_EQ(logic.data.weekNumber, 2);
    EXPECT_EQ(logic.data.weeksPassed, 1);
    EXPECT_EQ(logic.data.rewardNumber, 1) << "the next prize of the order";
    EXPECT_EQ(logic.data.rewards[2].reward, RT::OUTFIT);
    EXPECT_EQ(logic.data.progress, 0);
    EXPECT_EQ(logic.status, Status::COOLDOWN);
    EXPECT_EQ(resets, 1);

    TestLogic::server = -1;  // no trusted time: the status says so and nothing else moves
    logic.UpdateTime();
    EXPECT_EQ(logic.status, Status::NO_INTERNET);
    EXPECT_EQ(logic.data.weekNumber, 2);
}

TEST_F(WeeklyLogicTest, TheGrandPrizeSkipsOwnedPrizesAndFallsBackToHammers) {
    // Owned before the logic is made, so prize 0 is passed over and the week starts with prize 1.
    Owned().UnlockGun(WeaponType::Ultimate_0, false);
    TestLogic& logic = Make();
    EXPECT_EQ(logic.data.rewardNumber, 1);
    EXPECT_EQ(logic.data.rewards[2].reward, RT::OUTFIT);
    EXPECT_EQ(logic.data.rewards[2].outfit, Unlocks::Outfit::ultimate_sub_zero);
    // An outfit prize still carries a value in its weapon field, so the reward type must be read
    // first to know which of the two fields counts.
    EXPECT_EQ(logic.data.rewards[2].weapon, WeaponType::Akm);

    // After this loop no prize of the order is left to win, which is what forces the hammer
    // fallback. The ASSERT stops the test before a prize that PrizeFor did not deliver is
    // unlocked.
    for (int n = 1; n <= 6; ++n) {
        UIWeeklyEventReward::RewardData prize;
        ASSERT_TRUE(Logic::PrizeFor(n, prize));
        if (prize.reward == RT::WEAPON) Owned().UnlockGun(prize.weapon, false);
        else Owned().UnlockOutfit(prize.outfit, false);
    }
    // Amounts are drawn at random from their groups, so twenty draws are checked for membership
    // and not for one exact value. The requirements 5, 10 and 25 stay fixed.
    for (int week = 0; week < 20; ++week) {
        const auto rewards = logic.GetRewards();
        ASSERT_EQ(rewards.size(), 3u);
        EXPECT_EQ(rewards[0].reward, RT::HAMMER);
        EXPECT_TRUE(rewards[0].value == 200 || rewards[0].value == 250 || rewards[0].value == 300);
        EXPECT_EQ(rewards[1].reward, RT::GEMS);
        EXPECT_TRUE(rewards[1].value == 15 || rewards[1].value == 20 || rewards[1].value == 25);
        EXPECT_EQ(rewards[2].reward, RT::HAMMER);
        EXPECT_TRUE(rewards[2].value == 30 || rewards[2].value == 35);
        EXPECT_EQ(rewards[0].requirement, 5);
        EXPECT_EQ(rewards[1].requirement, 10);
        EXPECT_EQ(rewards[2].requirement, 25);
    }
    VorlixKitGameConfig remote;
    remote.we_use_new_weekly_rewards = 0;
    VorlixKit::SetGameConfig(remote);
    EXPECT_EQ(logic.GetRewards()[2].reward, RT::GEMS);
}

TEST_F(WeeklyLogicTest, AStoredWeekWhosePrizeIsNowOwnedGetsNewRewards) {
    Make();  // week 1: gun 700
    // The gun is gained after week 1 was stored with it as the prize, so the next load finds a
    // record whose grand prize is already owned.
    Owned().UnlockGun(WeaponType::Ultimate_0, false);
    // Started after the first Make, so it holds only what the second load logs.
    engine::LogCapture log;
    TestLogic& again = Make();
    EXPECT_TRUE(log.Contains("RESETTING REWARDS"));
    EXPECT_EQ(again.data.rewards[2].outfit, Unlocks::Outfit::ultimate_sub_zero);
}

TEST_F(WeeklyLogicTest, TheDiceShuffleKeepsEveryValueAndAvoidsThreeInARow) {
    const std::vector<int> defaults = {1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1};
    for (int run = 0; run < 200; ++run) {
        const std::vector<int> dice = Logic::ShuffleDice(defaults);
        // Copies are sorted for the comparison, leaving dice in its shuffled order for the
        // three-in-a-row check below.
        std::vector<int> a = dice, b = defaults;
        std::ranges::sort(a);
        std::ranges::sort(b);
        ASSERT_EQ(a, b);
        for (std::size_t i = 2; i < dice.size(); ++i)
            ASSERT_FALSE(dice[i] == dice[i - 1] && dice[i] == dice[i - 2]) << run;
    }
    engine::LogCapture log;
    // Three equal values have no order that avoids three in a row. The shuffle gives up with a
    // warning and returns them all, where an unlimited retry would never end.
    EXPECT_EQ(Logic::ShuffleDice({1, 1, 1}), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(log.Contains("Shuffle safety enacted! Careful with your arrays.", engine::LogLevel::Warning));
    EXPECT_TRUE(Logic::ShuffleDice({}).empty());
}

TEST_F(WeeklyLogicTest, ClaimingLapsCreditsEachRewardReachedInOrderWithoutAScreen) {
    TestLogic& logic = Make();
    // With 4 laps claimed, claiming up to 12 passes the requirements 5 and 10 but not 25, so the
    // first two rewards are paid and the third is not.
    logic.data.claimedProgress = 4;
    const int hammers = Var::GetHammers(), gems = Var::GetGems();
    engine::LogCapture log;
    logic.ClaimProgress(12);
    EXPECT_EQ(logic.data.claimedProgress, 12);
    EXPECT_EQ(Var::GetHammers(), hammers + logic.data.rewards[0].value);
    EXPECT_EQ(Var::GetGems(), gems + logic.data.rewards[1].value);
    // The balances cannot show which reward came first, so the order is taken from the positions
    // of the two messages in the log.
    const std::string text = log.Text();
    const auto first = text.find("Claiming [0] = HAMMER"), second = text.find("Claiming [1] = GEMS");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_EQ(text.find("Claiming [2]"), std::string::npos);

    logic.ClaimProgress(12);  // nothing new
    EXPECT_EQ(Var::GetGems(), gems + logic.data.rewards[1].value);

    TestLogic& stored = Make();  // saved at once
    EXPECT_EQ(stored.data.claimedProgress, 12);

    // Going from 12 to 25 reaches just the last requirement. The gun is unlocked and also
    // selected, and with it the event is done.
    logic.ClaimProgress(25);
    EXPECT_TRUE(Owned().IsUnlocked(WeaponType::Ultimate_0)) << "the grand prize is owned";
    EXPECT_EQ(Var::GetInt(Var::selected_weapon), int(WeaponType::Ultimate_0));
    EXPECT_TRUE(logic.IsEventDone());
}

TEST_F(WeeklyLogicTest, TheDefaultBoardDealsEachValueOnceAndIsKeptForTheWeek) {
    TestLogic& logic = Make();
    // Tiles 0, 4, 8 and 12 hold fixed rewards. The twelve tiles between them share the twelve cash
    // values in random order, which is why these are sorted before comparing.
    const auto map = logic.GetMap(16);
    ASSERT_EQ(map.size(), 16u);
    EXPECT_EQ(map[0], (WeeklyMapData{TK::GEMS, 25}));
    EXPECT_EQ(map[4], (WeeklyMapData{TK::HAMMER, 2}));
    EXPECT_EQ(map[12], (WeeklyMapData{TK::HAMMER, 2}));
    EXPECT_EQ(map[8], (WeeklyMapData{TK::PUZZLE, 1}));
    std::vector<int> cash;
    for (const WeeklyMapData& tile : map)
        if (tile.reward == TK::CASH) cash.push_back(tile.value);
    std::ranges::sort(cash);
    EXPECT_EQ(cash, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 75, 100}));
    EXPECT_EQ(logic.GetMap(16), map);
    logic.SaveData();
    EXPECT_EQ(Make().GetMap(16), map) << "the board is stored with the record";
}

TEST_F(WeeklyLogicTest, TimeTexts) {
    // From 86400 seconds up the text gives whole days and drops the rest, so 27 hours read "1
    // DAYS". Below that it is a clock, and a negative time puts a minus sign before it.
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{27 * 3600, "1 DAYS"}, {86399, "23:59:59"}, {-5, "-00:00:05"}, {0, "00:00:00"}, {3 * 86400, "3 DAYS"}};
    for (const auto& c : cases) EXPECT_EQ(Logic::GetTimeSpanString(c.seconds), c.text) << c.seconds;
}

TEST_F(WeeklyLogicTest, TheRecordIsStoredWithItsFieldNamesInOrder) {
    TestLogic& logic = Make();
    logic.GetMap(16);
    logic.SaveData();
    const std::string text = engine::Engine::Store().GetString("WEEKLYEVENT_DATA_STORE");
    // Each search starts where the previous key was found, so the loop proves the order of the
    // fields and not just their presence. Both reward enums are stored as numbers: 4 is a hammer
    // among the rewards, 1 is gems among the tiles.
    std::size_t at = 0;
    for (const char* key : {"\"rewardNumber\":", "\"weekNumber\":", "\"weekStartTimestamp\":1578297600", "\"rewards\":[{\"value\":",
                            "\"reward\":4", "\"weapon\":", "\"outfit\":", "\"requirement\":5", "\"progress\":",
                            "\"claimedProgress\":", "\"currentMap\":[{\"reward\":1,\"value\":25}", "\"diceRolls\":[",
                            "\"currentDiceRoll\":", "\"weeksPassed\":", "\"eventDone\":false"}) {
        const std::size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " in " << text;
        at = found;
    }
}

TEST_F(WeeklyLogicTest, BadRemoteValuesAndUnreadableStoredTextFallBack) {
    VorlixKitGameConfig remote;
    // The last group has six numbers in place of three requirements, so the requirements fall back
    // to 5, 10 and 25. The next two values are out of range and are held to it: 0 becomes 1 and 50
    // becomes 10.
    remote.we_reward_data = "[[200,250,300], [15,20,25], [30,35], [1,2,3,4,5,6]]";
    remote.we_ad_cooldown = 0;
    remote.we_max_ads_for_dice = 50;
    remote.we_map_constructions = "[[[1, 0, 0, 0, 2, 0, 0, 0]]]";
    VorlixKit::SetGameConfig(remote);
    // Written before the logic is made, as loading happens then. The text that cannot be parsed is
    // kept under a second key, so starting a fresh week does not lose it.
    engine::Engine::Store().SetString("WEEKLYEVENT_DATA_STORE", "{not json");
    engine::LogCapture log;
    TestLogic& logic = Make();
    EXPECT_EQ(logic.config.adCooldown, 1);
    EXPECT_EQ(logic.config.maxAdsForDice, 10);
    EXPECT_EQ(logic.config.rewardData.requirements, (std::vector<int>{5, 10, 25}));
    EXPECT_EQ(logic.data.rewards[2].requirement, 25);
    EXPECT_TRUE(log.Contains("we_reward_data", engine::LogLevel::Warning));
    logic.LoadConfigs();
    // The first and the last occurrence being at the same position means that the text occurs
    // once, even after a second LoadConfigs.
    EXPECT_EQ(log.Text().find("we_reward_data"), log.Text().rfind("we_reward_data")) << "logged once";
    EXPECT_EQ(engine::Engine::Store().GetString("WEEKLYEVENT_DATA_STORE_unreadable"), "{not json");
    EXPECT_EQ(logic.data.weekNumber, 1) << "a fresh week";
    // Missing value groups take their single defaults.
    const auto map = logic.GetMap(16);
    // Sixteen tiles were asked for, but a remote layout comes back at its own length of eight. In
    // it 1 stands for gems, 2 for hammers and 0 for cash.
    ASSERT_EQ(map.size(), 8u);
    EXPECT_EQ(map[0], (WeeklyMapData{TK::GEMS, 10}));
    EXPECT_EQ(map[1], (WeeklyMapData{TK::CASH, 25}));
    EXPECT_EQ(map[4], (WeeklyMapData{TK::HAMMER, 3}));
}

}  // namespace
