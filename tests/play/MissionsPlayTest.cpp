// The missions and the gun collection in a whole play, headless by script from an edited save at
// level 12 that owns the Pistol and the Glock, with a period running whose first mission asks for
// two kills, one of them made: aimed taps kill enemies until the run ends, back at the menu the missions screen
// opens by itself with the mission complete, and a tap on the card's claim button pays its reward
// into the store. A second play from that save opens the gun collection from the menu, chooses
// the Glock and plays the next run with it. No screen of either play is missing.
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
// The menu's GUNS button and the second cell of the gun collection's first page.
constexpr int kGuns[] = {334, 140}, kSecondGun[] = {540, 895};

std::int64_t Now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// A period started now: kill 2 enemies (150 cash), explode 50 barrels, complete 25 levels.
std::string RunningPeriod() {
    auto mission = [](int type, int difficulty, int amount, int rewardType, int reward) {
        return Json{{"type", type}, {"difficulty", difficulty}, {"weaponCategory", 0}, {"claimed", false},
                    {"completed", false}, {"amount", amount}, {"lastSeenAmount", type == 0 ? 1 : 0},
                    {"rewardData", {{"type", rewardType}, {"amount", reward}}}};
    };
    return Json{{"startTimestamp", Now()},
                {"duration", 28'800},
                {"deviceToServerTimeDifference", 0},
                {"secretCompleted", false},
                {"secretUnlocked", false},
                {"contracts", Json::array({mission(0, 0, 2, 0, 150), mission(2, 1, 50, 1, 10), mission(5, 2, 25, 0, 500)})}}
        .dump();
}

Json Tap(double t, const int* at, const char* kind = "tap") {
    return {{"t", t}, {"kind", kind}, {"x", at[0]}, {"y", at[1]}, {"duration", 0.02}};
}

using MissionsPlayTest = testsupport::ProgramRunTest;

TEST_F(MissionsPlayTest, KillsFinishAMissionThatTheScreenPaysThenAnotherGunIsChosenAndPlayed) {
    const fs::path logs = dir_ / "logs", save = dir_ / "save.db";
    {
        std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(save);
        ASSERT_TRUE(store.has_value());
        store->SetInt("level", 11);
        store->SetString("CONTRACTS_DATA_KEY", RunningPeriod());
        store->SetString("unlocks", R"({"guns": [1, 2]})");
        // One of the two kills was made earlier in the period (a retry can end before its first kill).
        store->SetString("STATS_DATA_CONTRACT", R"({"enemyKills": {"m_keys": [0], "m_values": [1]}})");
        ASSERT_TRUE(store->Flush());
    }
    Json taps = Json::array();
    for (int i = 40; i < 150 * 20; ++i) {
        const int* at = i % 3 == 0 ? kMiddle : i % 3 == 1 ? kLevelClaim : kMissionClaim;
        taps.push_back(Tap(i / 20.0, at, "aim"));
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
    EXPECT_GE(kills, 1) << "the kills of the runs before finish the mission";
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
    EXPECT_EQ(log.find("Missing UI"), std::string::npos);
    EXPECT_EQ(log.find("no missions panel"), std::string::npos);
    store.reset();

    // The gun collection: the Glock's cell chooses it, a second tap on it closes the screen, and
    // the run that follows is played with it.
    const fs::path logs2 = dir_ / "logs2";
    std::ofstream(dir_ / "guns.json")
        << Json::array({Tap(3, kGuns), Tap(7, kSecondGun), Tap(8.5, kSecondGun), Tap(11, kMiddle)}).dump();
    ASSERT_EQ(Run({"--headless", "--frames", std::to_string(20 * kFps), "--fps", std::to_string(kFps), "--log",
                   logs2.string(), "--save", save.string(), "--script", (dir_ / "guns.json").string()}),
              0)
        << ReadFile(dir_ / "err.txt");
    const std::string log2 = ReadFile(logs2 / "slowmo.log");
    const auto opened = log2.find("[UICustomize]: SHOW"), closed = log2.find("[UICustomize]: HIDE");
    ASSERT_NE(opened, std::string::npos) << log2;
    ASSERT_NE(closed, std::string::npos) << log2;
    EXPECT_NE(log2.find("gun_change", closed), std::string::npos) << "the choice is reported once the screen closes";
    const auto run = log2.find("\"eventId\":\"start\"", closed);
    ASSERT_NE(run, std::string::npos) << "a run starts after the choice\n" << log2;
    EXPECT_NE(log2.find("\"gun\":\"glock\"", run), std::string::npos) << log2.substr(run);
    EXPECT_EQ(log2.find("Missing UI"), std::string::npos);
    store = engine::KeyValueStore::Open(save);
    ASSERT_TRUE(store.has_value());
    EXPECT_EQ(store->GetInt("selected_weapon"), 2) << "the Glock is stored as the chosen gun";
}

}  // namespace
