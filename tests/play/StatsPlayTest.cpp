// Three levels played headless by script, the way a player taps through them: the analytics
// lines carry each level's number, the starting gun and the level's chunks, and the stored
// statistics hold every kill heard and every level won (the taps go on past the third level).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/data/KeyValueStore.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using testsupport::ReadFile;
using StatsPlayTest = testsupport::ProgramRunTest;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The sum of a stored dictionary's values.
int Sum(const Json& dictionary) {
    int total = 0;
    for (const Json& v : dictionary.value("m_values", Json::array())) total += v.get<int>();
    return total;
}

TEST_F(StatsPlayTest, ThreeLevelsReportTheirNumbersGunsAndChunksAndStoreTheirKills) {
    // A tap every half second, in the middle of the screen and where CLAIM is in turn: it starts
    // each run, shoots during it, closes the rate prompt and claims on the level-complete screen.
    constexpr int kFps = 30, kSeconds = 240;
    std::ofstream script(dir_ / "taps.json");
    script << "[";
    for (int i = 4; i < kSeconds * 2; ++i) script << (i > 4 ? "," : "") << "{\"t\": " << i * 0.5 << ", \"kind\": \"tap\", \"x\": 540, \"y\": " << (i % 2 ? 600 : 1200) << "}";
    script << "]";
    script.close();
    // A mission period would start at level 7 and clear the period's statistics (and its screen
    // would hold the taps): the settings keep the missions shut.
    Json settings = Json::parse(ReadFile(fs::path(SLOWMO_ASSET_DIR) / "Data/Remote/game_settings.json"));
    settings["game_settings"]["missions_level_requirement"] = 1000;
    std::ofstream(dir_ / "settings.json") << settings.dump();
    const fs::path logs = dir_ / "logs", save = dir_ / "save.db";
    ASSERT_EQ(Run({"--headless", "--frames", std::to_string(kSeconds * kFps), "--fps", std::to_string(kFps), "--log",
                   logs.string(), "--save", save.string(), "--script", (dir_ / "taps.json").string(),
                   "--remote-config", (dir_ / "settings.json").string()}),
              0)
        << ReadFile(dir_ / "err.txt");
    const std::string log = ReadFile(logs / "slowmo.log");

    std::map<int, int> started, completed;          // level -> times
    std::map<std::string, std::vector<Json>> configs;  // eventId -> level descriptions, in order
    std::vector<int> order;                          // started and completed levels as they came
    int lastStarted = 0;                             // the level the run was in last
    bool stoppedInALevel = false;                    // the run's last level was not won
    std::istringstream lines(ReadFile(logs / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const Json e = Json::parse(line);
        if (e["kind"] == "level_started") ++started[lastStarted = e["params"]["level"].get<int>()];
        if (e["kind"] == "level_completed") ++completed[e["params"]["level"].get<int>()];
        if (e["kind"] == "level_started" || e["kind"] == "level_completed") order.push_back(e["params"]["level"]);
        if (e["kind"] == "level_started" || e["kind"] == "level_completed" || e["kind"] == "level_failed")
            stoppedInALevel = e["kind"] != "level_completed";
        if (e["name"] == "level_config") {
            const Json level = Json::parse(e["params"]["text1"].get<std::string>());
            configs[level["eventId"]].push_back(level);
        }
    }
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        EXPECT_GE(started[level], 1);
        EXPECT_EQ(completed[level], 1);
    }
    ASSERT_GE(order.size(), 6u);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 6), (std::vector<int>{1, 1, 2, 2, 3, 3}))
        << "each level completes under the number it started with";

    ASSERT_GE(configs["start"].size(), 3u);
    ASSERT_GE(configs["complete"].size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Json& start = configs["start"][i];
        const Json& complete = configs["complete"][i];
        EXPECT_EQ(start["gun"], "pistol") << "the starting gun of a new player";
        EXPECT_EQ(complete["gun"], start["gun"]);
        EXPECT_EQ(complete["chunks"], start["chunks"]) << "one level, one pattern list";
        EXPECT_EQ(start["world"], 1);
        for (const Json& chunk : start["chunks"]) {
            std::string name = chunk;
            for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
            for (const char* word : {"start", "empty", "checkpoint", "finish", "shop"})
                EXPECT_EQ(name.find(word), std::string::npos) << chunk;
        }
    }

    std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(save);
    ASSERT_TRUE(store.has_value());
    const int kills = Count(log, "stats: a kill of category ");
    EXPECT_GT(kills, 0) << "every pattern's shooting window holds enemies, and the taps shoot them";
    int wins = 0;
    for (const auto& [level, times] : completed) wins += times;
    // A level ending in a shop or chest room counts as won when the room opens and reports its
    // completion when the room is left: a run may stop in between (the layouts are random).
    if (completed[lastStarted] == 0 && store->GetInt("level") == lastStarted) ++wins;
    for (const char* key : {"STATS_DATA_LIFETIME", "STATS_DATA_CONTRACT"}) {
        SCOPED_TRACE(key);
        const Json stats = Json::parse(store->GetString(key, "{}"));
        EXPECT_EQ(Sum(stats["levelsCompleted"]), wins);
        EXPECT_EQ(Sum(stats["enemyKills"]), kills) << "every kill heard is stored";
        EXPECT_EQ(Sum(stats["enemyKillsWithWeapon"]), kills);
        EXPECT_LE(Sum(stats["headshots"]), kills + Count(log, "boss"));
    }
    // A won level stores an empty tally; a level the run stopped in, or lost and would retry, keeps
    // its kills up to the checkpoint it reached.
    const Json tally = Json::parse(store->GetString("KILLS_TRACKER", "{}"));
    if (!stoppedInALevel) {
        EXPECT_EQ(tally.value("m_keys", Json::array()).size(), 0u) << "a won level stores an empty tally";
    }
}

}  // namespace
