// The missions in a whole play, headless by script from an edited save at level 12 with a period
// running whose first mission asks for two kills: aimed taps kill enemies until the run ends,
// back at the menu the missions screen opens by itself with the mission complete, and a tap on
// the card's claim button pays its reward into the store. No screen of the play is missing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "engine/data/Json.h"
#include "engine/data/KeyValueStore.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using testsupport::ReadFile;

constexpr int kFps = 30;
// Screen points (pixels from the bottom-left of 1080x1920): mid-screen, the reward screen's CLAIM,
// and the claim button of the missions screen's first card.
constexpr int kMiddle[] = {540, 1200}, kLevelClaim[] = {540, 600}, kMissionClaim[] = {830, 1255};

std::int64_t Now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// A period started now: kill 2 enemies (150 cash), explode 5 barrels, complete 25 levels.
std::string RunningPeriod() {
    auto mission = [](int type, int difficulty, int amount, int rewardType, int reward) {
        return Json{{"type", type}, {"difficulty", difficulty}, {"weaponCategory", 0}, {"claimed", false},
                    {"completed", false}, {"amount", amount}, {"lastSeenAmount", 0},
                    {"rewardData", {{"type", rewardType}, {"amount", reward}}}};
    };
    return Json{{"startTimestamp", Now()},
                {"duration", 28'800},
                {"deviceToServerTimeDifference", 0},
                {"secretCompleted", false},
                {"secretUnlocked", false},
                {"contracts", Json::array({mission(0, 0, 2, 0, 150), mission(2, 1, 5, 1, 10), mission(5, 2, 25, 0, 500)})}}
        .dump();
}

using MissionsPlayTest = testsupport::ProgramRunTest;

TEST_F(MissionsPlayTest, KillsFinishAMissionWhichTheMissionsScreenPaysIntoTheStore) {
    const fs::path logs = dir_ / "logs", save = dir_ / "save.db";
    {
        std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(save);
        ASSERT_TRUE(store.has_value());
        store->SetInt("level", 11);
        store->SetString("CONTRACTS_DATA_KEY", RunningPeriod());
        ASSERT_TRUE(store->Flush());
    }
    Json taps = Json::array();
    for (int i = 40; i < 150 * 20; ++i) {
        const int* at = i % 3 == 0 ? kMiddle : i % 3 == 1 ? kLevelClaim : kMissionClaim;
        taps.push_back({{"t", i / 20.0}, {"kind", "aim"}, {"x", at[0]}, {"y", at[1]}, {"duration", 0.02}});
    }
    std::ofstream(dir_ / "taps.json") << taps.dump();
    ASSERT_EQ(Run({"--headless", "--frames", std::to_string(150 * kFps), "--fps", std::to_string(kFps), "--log",
                   logs.string(), "--save", save.string(), "--script", (dir_ / "taps.json").string()}),
              0)
        << ReadFile(dir_ / "err.txt");
    const std::string log = ReadFile(logs / "slowmo.log");

    const auto shown = log.find("UIContracts: 3 missions shown, 0 claimed");
    ASSERT_NE(shown, std::string::npos) << "back at the menu the missions screen opens by itself\n" << log;
    const std::string before = log.substr(0, shown);
    int kills = 0;
    for (auto at = before.find("Gameplay: an enemy is killed"); at != std::string::npos;
         at = before.find("Gameplay: an enemy is killed", at + 1))
        ++kills;
    EXPECT_GE(kills, 2) << "the kills of the runs before finish the mission";
    EXPECT_NE(before.find("Gameplay: level 12 "), std::string::npos) << "a run of level 12 ended first";
    std::smatch claim;
    const std::string after = log.substr(shown);
    ASSERT_TRUE(std::regex_search(after, claim,
                                  std::regex(R"(UIContracts: mission 1 claimed, paying (\d+) of reward type 0 \(money (\d+) -> (\d+)\))")))
        << log;
    const int reward = std::stoi(claim[1]), held = std::stoi(claim[2]), paid = std::stoi(claim[3]);
    EXPECT_GE(reward, 150);
    EXPECT_EQ(paid, held + reward);
    std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(save);
    ASSERT_TRUE(store.has_value());
    EXPECT_EQ(store->GetInt("money"), paid) << "the claim is in the store";
    EXPECT_EQ(log.find("Missing UI Contracts"), std::string::npos);
    EXPECT_EQ(log.find("no missions panel"), std::string::npos);
}

}  // namespace
