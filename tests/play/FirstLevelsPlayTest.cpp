// The first fifty levels played headless by script from a fresh save, the way a careful player
// plays them: an aimed tap twenty times a second, which during a run fires only while the hero's aim
// line is on something to shoot and no hostage is in the bullet's way, and outside a run lands
// mid-screen or on the level-complete screen's CLAIM by turns. Every level up to 50 is won once, in
// order, with no error logged: each boss level ends in its boss's death, the bonus levels' pickups
// are paid into the store, and from level 5 most levels hold a hazard pattern. The missions screen
// would open by itself from level 7 and hold the taps, so the settings keep it shut, and they keep
// the gun and case shops out; the bonus levels' balloons are popped and left by the same taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

constexpr int kFps = 30;
constexpr int kMiddleY = 1200, kClaimY = 600;

// A level as the analytics tell it when it is won.
struct Won {
    int level = 0;
    std::string mode;                 // "simple", "boss", "bonus"
    std::vector<std::string> chunks;  // the patterns its build used
    bool Holds(std::string_view prefix) const {
        return std::ranges::any_of(chunks, [&](const std::string& c) { return c.starts_with(prefix); });
    }
};

struct Play {
    std::vector<Won> won;             // in order
    std::vector<int> completed;       // the level numbers won, in order
    std::vector<int> failed;          // levels lost, each time
    std::vector<std::string> errors;  // the log's [error] lines
    std::string log;
    int pickupCurrencies = 0;         // stored hammers, keys and dice: only pickups pay them here

    // The log from level `level`'s start to its win.
    std::string LevelLog(int level) const {
        const std::size_t from = log.find("Gameplay: ready, level " + std::to_string(level) + "\n");
        const std::size_t to = log.find("Gameplay: level " + std::to_string(level) + " won", from);
        return from == std::string::npos || to == std::string::npos ? "" : log.substr(from, to - from);
    }
};

class FirstLevelsPlayTest : public testsupport::ProgramRunTest {
protected:
    // Runs `seconds` of game time from a fresh save with aimed taps from 2 s on, two at each point
    // by turns.
    Play Run(int seconds) {
        Json taps = Json::array();
        for (int i = 40; i < seconds * 20; ++i)
            taps.push_back({{"t", i / 20.0}, {"kind", "aim"}, {"x", 540}, {"y", i / 2 % 2 ? kClaimY : kMiddleY},
                            {"duration", 0.02}});
        std::ofstream(dir_ / "taps.json") << taps.dump();
        Json settings = Json::parse(ReadFile(fs::path(SLOWMO_ASSET_DIR) / "Data/Remote/game_settings.json"));
        settings["game_settings"]["missions_level_requirement"] = 1000;
        // No gun or case shop (ShopsPlayTest plays them): a prize gun would change the gun measured here.
        settings["game_settings"]["first_shop_appear_level"] = 100000;
        // The base's promo opens over the menu at level 31 and waits for its own button.
        settings["game_settings"]["promo_base_level"] = 0;
        std::ofstream(dir_ / "settings.json") << settings.dump();

        const fs::path logs = dir_ / "logs", save = dir_ / "save.db";
        EXPECT_EQ(ProgramRunTest::Run({"--headless", "--frames", std::to_string(seconds * kFps), "--fps",
                                       std::to_string(kFps), "--log", logs.string(), "--save", save.string(),
                                       "--script", (dir_ / "taps.json").string(), "--remote-config",
                                       (dir_ / "settings.json").string()}),
                  0)
            << ReadFile(dir_ / "err.txt");
        Play play;
        std::istringstream lines(ReadFile(logs / "analytics.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            const Json e = Json::parse(line);
            if (e["kind"] == "level_completed") play.completed.push_back(e["params"]["level"].get<int>());
            if (e["kind"] == "level_failed") play.failed.push_back(e["params"]["level"].get<int>());
            if (e["name"] != "level_config") continue;
            const Json config = Json::parse(e["params"]["text1"].get<std::string>());
            if (config["eventId"] != "complete") continue;
            Won& w = play.won.emplace_back();
            w.level = int(play.won.size());
            w.mode = config["mode"].get<std::string>();
            for (const Json& c : config["chunks"]) w.chunks.push_back(c.get<std::string>());
        }
        play.log = ReadFile(logs / "slowmo.log");
        std::istringstream log(play.log);
        for (std::string line; std::getline(log, line);)
            if (line.find("[error]") != std::string::npos) play.errors.push_back(line);
        if (std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(save))
            play.pickupCurrencies = store->GetInt("hammers") + store->GetInt("keys") + store->GetInt("dice");
        return play;
    }
};

TEST_F(FirstLevelsPlayTest, EveryOneOfTheFirstFiftyLevelsIsWonInOrderWithNoErrorLogged) {
    // Level 50 ends after about 950 s of game time; scene loads take more frames on a busy machine.
    constexpr int kLevels = 50;
    const Play play = Run(1300);
    std::string errors;
    for (const std::string& line : play.errors) errors += line + "\n";
    EXPECT_TRUE(play.errors.empty()) << errors;
    ASSERT_GE(play.won.size(), std::size_t(kLevels)) << "lost " << play.failed.size() << " times";
    ASSERT_GE(play.completed.size(), std::size_t(kLevels));
    for (int level = 1; level <= kLevels; ++level) EXPECT_EQ(play.completed[std::size_t(level - 1)], level);
    for (int level : play.failed) EXPECT_GT(level, kLevels) << "lost level " << level;

    std::vector<std::string> used;
    for (const Won& w : play.won) used.insert(used.end(), w.chunks.begin(), w.chunks.end());
    for (const char* pattern : {"p_7_1", "p_7_2", "p_7_3", "p_7_4", "p_3027_1", "p_3028_1"})
        EXPECT_NE(std::ranges::count(used, pattern), 0) << pattern;

    // Every boss level, from the first on, is won by its boss's (category 2) death.
    int bosses = 0;
    for (const Won& w : std::vector<Won>(play.won.begin(), play.won.begin() + kLevels)) {
        if (w.mode != "boss") continue;
        ++bosses;
        const std::string fight = play.LevelLog(w.level);
        EXPECT_NE(fight.find(" lives left"), std::string::npos) << "boss level " << w.level << ": his lives go down";
        EXPECT_NE(fight.find("an enemy is killed (category 2)"), std::string::npos)
            << "boss level " << w.level << " won with its boss alive";
    }
    EXPECT_GT(bosses, 0);

    // A bonus level with pickups was won, and they were paid into the store.
    const auto bonus = std::ranges::find_if(play.won, [](const Won& w) { return w.Holds("collectables_"); });
    ASSERT_NE(bonus, play.won.end()) << "no collectables level";
    EXPECT_GT(play.pickupCurrencies, 0);

    // From level 5 on, most levels hold a hazard, mover or drone pattern.
    const auto hazards = std::count_if(play.won.begin() + 4, play.won.begin() + kLevels,
                                       [](const Won& w) { return w.Holds("p_hz_"); });
    EXPECT_GT(hazards, (kLevels - 4) / 2);
}

}  // namespace
