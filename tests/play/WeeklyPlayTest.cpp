// The weekly board in a whole play, headless by script on a fixed server time inside an open week,
// from a save that holds three dice and a week four laps and fourteen steps in: the home menu's dice
// button opens the board, one press of ROLL plays the three dice by auto-roll, the second roll
// lands on the start and completes lap five, whose hammers are in the store and whose popup's claim lets the last die
// roll, and the batch's roll result is in the analytics lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/data/Json.h"
#include "engine/data/KeyValueStore.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using testsupport::ReadFile;

constexpr int kFps = 30;
constexpr std::int64_t kServerTime = 1'578'400'000;  // week 1, its board open since 09:00 UTC
// The home menu's dice button, the board's ROLL button and the reward popup's CLAIM.
constexpr int kDiceButton[] = {150, 470}, kRoll[] = {540, 190}, kClaim[] = {540, 400};

Json Tap(double t, const int* at) { return {{"t", t}, {"kind", "tap"}, {"x", at[0]}, {"y", at[1]}, {"duration", 0.02}}; }

// Week 1 at progress 78 (four laps and fourteen steps); its next three dice are 1, 1, 1.
std::string Week() {
    Json rewards = Json::array({{{"value", 200}, {"reward", 4}, {"weapon", 501}, {"outfit", 0}, {"requirement", 5}},
                                {{"value", 20}, {"reward", 1}, {"weapon", 501}, {"outfit", 0}, {"requirement", 10}},
                                {{"value", 0}, {"reward", 2}, {"weapon", 700}, {"outfit", 0}, {"requirement", 25}}});
    Json map = Json::array();
    for (int i = 0; i < 16; ++i) map.push_back({{"reward", i == 0 ? 1 : 0}, {"value", i == 0 ? 25 : 5}});
    return Json{{"rewardNumber", 0}, {"weekNumber", 1}, {"weekStartTimestamp", kServerTime - 1000},
                {"rewards", rewards}, {"progress", 78}, {"claimedProgress", 4}, {"currentMap", map},
                {"diceRolls", {1, 1, 1}}, {"currentDiceRoll", 0}, {"weeksPassed", 0}, {"eventDone", false}}
        .dump();
}

using WeeklyPlayTest = testsupport::ProgramRunTest;

TEST_F(WeeklyPlayTest, AutoRollPlaysTheDiceAndALapPaysItsRewardIntoTheStore) {
    const fs::path logs = dir_ / "logs", save = dir_ / "save.db";
    {
        std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(save);
        ASSERT_TRUE(store.has_value());
        store->SetInt("secret_mission_level", 1);
        store->SetInt("dice", 3);
        store->SetInt("money", 0);
        store->SetInt("gems", 0);
        store->SetString("WEEKLYEVENT_DATA_STORE", Week());
        ASSERT_TRUE(store->Flush());
    }
    Json remote = Json::parse(ReadFile(fs::path(SLOWMO_ASSET_DIR) / "Data/Remote/game_settings.json"));
    remote["runtime"] = {{"timestamp", kServerTime}, {"country", "US"}};
    std::ofstream(dir_ / "remote.json") << remote.dump();
    Json taps = Json::array({Tap(3, kDiceButton), Tap(6, kRoll)});
    for (int i = 0; i < 10; ++i) taps.push_back(Tap(10 + i, kClaim));
    std::ofstream(dir_ / "taps.json") << taps.dump();
    ASSERT_EQ(Run({"--headless", "--frames", std::to_string(24 * kFps), "--fps", std::to_string(kFps), "--log",
                   logs.string(), "--save", save.string(), "--remote-config", (dir_ / "remote.json").string(),
                   "--script", (dir_ / "taps.json").string()}),
              0)
        << ReadFile(dir_ / "err.txt");
    const std::string log = ReadFile(logs / "slowmo.log");
    EXPECT_NE(log.find("screen: weeklyevent"), std::string::npos) << log;
    EXPECT_NE(log.find("Claiming [0] = HAMMER"), std::string::npos) << log;
    std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(save);
    ASSERT_TRUE(store.has_value());
    EXPECT_EQ(store->GetInt("dice"), 0);
    EXPECT_EQ(store->GetInt("hammers"), 200) << "the lap-5 reward";
    EXPECT_EQ(store->GetInt("money"), 10) << "two cash tiles of 5";
    EXPECT_EQ(store->GetInt("gems"), 25) << "the start tile";
    const Json week = Json::parse(store->GetString("WEEKLYEVENT_DATA_STORE"));
    EXPECT_EQ(week["progress"], 81);
    EXPECT_EQ(week["claimedProgress"], 5);
    EXPECT_EQ(week["currentDiceRoll"], 3);

    const std::string analytics = ReadFile(logs / "analytics.jsonl");
    const auto roll = analytics.find("dice_game_roll_result");
    ASSERT_NE(roll, std::string::npos) << analytics;
    const std::string line = analytics.substr(roll, analytics.find('\n', roll) - roll);
    EXPECT_NE(line.find(R"(\"dice_count\":3)"), std::string::npos) << line;
    EXPECT_NE(line.find(R"(\"gems_sum\":25,\"bucks_sum\":10)"), std::string::npos) << line;
    EXPECT_NE(line.find("free"), std::string::npos) << line;
    EXPECT_NE(analytics.find("dice_game_reward"), std::string::npos);
}

}  // namespace
