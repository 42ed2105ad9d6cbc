// Three scripted players from a fresh save through the first sixty levels, headless at a coarse
// frame step, to show that the shooting windows ask for timing and that it rises with the levels:
// - the aimed player taps thirty times a second, but during a run a tap fires only while the hero's
//   aim line is on an enemy or hazard and no hostage is on the bullet's way: he wins every level
//   at the first try;
// - the tapper taps four times a second wherever the line points: he wins the first levels (they
//   forgive) and loses some from the tenth on, when the sweeps must be timed and hostages stand
//   among the enemies;
// - the idle player never shoots (his taps land only outside a run): he loses every level, nearly
//   always at its first window.
// A lost level is skipped through the game-over screen's advert (watched to the end, as the SDK of a
// test run answers), so the tapper and the idle player walk the same sixty levels; the aimed player
// retries. Each player's wins and losses per ten levels are printed.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/data/Json.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using testsupport::ReadFile;

constexpr int kFps = 30, kLevels = 60;
// Outside a run the taps land by turns mid-screen (the start), on the game-over screen's SKIP
// (RETRY for the aimed player), on CLAIM (below RETRY) and on the unlock screen's LOSE IT.
constexpr int kSkipY = 840, kRetryY = 660;

struct Tally {
    std::map<int, int> won, lost;            // by level: times won, times lost
    std::map<int, int> windowsBeforeLoss;    // by level: windows begun before its first loss
    std::map<int, std::set<std::string>> patterns;  // by level: the patterns it was built of
    std::string errors;                      // the log's [error] lines
    int last = 0;                            // the highest level begun

    int Lost(int from, int to) const {
        int n = 0;
        for (int l = from; l <= to; ++l) n += lost.count(l) ? 1 : 0;
        return n;
    }
    int WonAtFirstTry(int from, int to) const {
        int n = 0;
        for (int l = from; l <= to; ++l) n += won.count(l) && !lost.count(l) ? 1 : 0;
        return n;
    }
    // Some level from `from` to `to` holds a pattern whose name starts with `prefix`.
    bool Meets(const std::string& prefix, int from, int to) const {
        for (const auto& [level, names] : patterns)
            for (const std::string& name : names)
                if (level >= from && level <= to && name.starts_with(prefix)) return true;
        return false;
    }
    std::string LostLevels() const {
        std::string out;
        for (const auto& [level, times] : lost) out += " " + std::to_string(level);
        return out;
    }
    std::string PerTen() const {
        std::ostringstream out;
        for (int from = 1; from <= kLevels; from += 10)
            out << " " << from << "-" << from + 9 << ": " << WonAtFirstTry(from, from + 9) << " won, "
                << Lost(from, from + 9) << " lost;";
        return out.str();
    }
};

class ThreePlayersPlayTest : public testsupport::ProgramRunTest {
protected:
    // Plays `seconds` of game time with taps of `kind` (aim, tap or menu) `perSecond` times a
    // second from 2 s on, and reads the outcome of every level from the log.
    Tally Play(const std::string& kind, int perSecond, int seconds, int gameOverY = kSkipY) {
        const int ys[] = {1200, gameOverY, 540, 460};
        Json taps = Json::array();
        for (int i = 2 * perSecond; i < seconds * perSecond; ++i)
            taps.push_back({{"t", double(i) / perSecond}, {"kind", kind}, {"x", 540},
                            {"y", ys[(i / 2) % 4]}, {"duration", 0.02}});
        std::ofstream(dir_ / "taps.json") << taps.dump();
        Json settings = Json::parse(ReadFile(fs::path(SLOWMO_ASSET_DIR) / "Data/Remote/game_settings.json"));
        settings["game_settings"]["missions_level_requirement"] = 1000;  // the missions screen never opens
        settings["game_settings"]["promo_base_level"] = 0;  // the base's promo would hold the taps at level 31
        // No gun or case shop: their prizes would change the gun these players are measured with.
        settings["game_settings"]["first_shop_appear_level"] = 100000;
        std::ofstream(dir_ / "settings.json") << settings.dump();
        const fs::path logs = dir_ / "logs";
        EXPECT_EQ(Run({"--headless", "--frames", std::to_string(seconds * kFps), "--fps", std::to_string(kFps),
                       "--log", logs.string(), "--save", (dir_ / "save.db").string(), "--script",
                       (dir_ / "taps.json").string(), "--remote-config", (dir_ / "settings.json").string()}),
                  0)
            << ReadFile(dir_ / "err.txt");

        Tally tally;
        std::istringstream log(ReadFile(logs / "slowmo.log"));
        int level = 0, windows = 0;
        bool lostOnce = false;
        for (std::string line; std::getline(log, line);) {
            if (line.find("[error]") != std::string::npos) tally.errors += line + "\n";
            if (const auto at = line.find("Gameplay: ready, level "); at != std::string::npos) {
                level = std::stoi(line.substr(at + 23));
                tally.last = std::max(tally.last, level);
                windows = 0;
                lostOnce = tally.lost.count(level) > 0;
            } else if (const auto start = line.find("{\"eventId\":\"start\""); start != std::string::npos && level > 0) {
                for (const Json& name : Json::parse(line.substr(start)).value("chunks", Json::array()))
                    tally.patterns[level].insert(name.get<std::string>());
            } else if (line.find("targets hold an enemy") != std::string::npos) {
                ++windows;
            } else if (line.find("Gameplay: level " + std::to_string(level) + " won") != std::string::npos) {
                ++tally.won[level];
            } else if (line.find("; the level fails") != std::string::npos && level > 0) {
                ++tally.lost[level];
                if (!lostOnce) tally.windowsBeforeLoss[level] = windows;
                lostOnce = true;
            }
        }
        return tally;
    }
};

TEST_F(ThreePlayersPlayTest, TheAimedPlayerWinsEveryLevel) {
    const Tally t = Play("aim", 30, 1350, kRetryY);
    std::cout << "[aimed player]" << t.PerTen() << std::endl;
    EXPECT_TRUE(t.errors.empty()) << t.errors;
    ASSERT_GT(t.last, kLevels) << "reached level " << t.last;
    for (int level = 1; level <= kLevels; ++level) EXPECT_EQ(t.won.count(level), 1u) << "level " << level << " not won";
    // The middle of a random level is drawn anew on each run: every window it may draw gives a
    // player who shoots when the line is on an enemy the time to strike him before his shot.
    for (const auto& [level, times] : t.lost) EXPECT_GT(level, kLevels) << "level " << level << " lost " << times << " times";
    // What the windows teach comes in the order a player learns it: captives among the enemies
    // before level 36, then walkers, drones and a mine in the sweep by level 60.
    EXPECT_TRUE(t.Meets("p_captive_", 1, 35));
    for (const char* moving : {"p_mv_walkers_1", "p_mv_drones_1", "p_mv_mines_1"})
        EXPECT_TRUE(t.Meets(moving, 36, kLevels)) << moving << " is not met by level " << kLevels;
}

TEST_F(ThreePlayersPlayTest, TheTapperWinsTheFirstLevelsAndLosesSomeFromTheTenthOn) {
    const Tally t = Play("tap", 4, 1700);
    std::cout << "[tapper]" << t.PerTen() << " lost:" << t.LostLevels() << std::endl;
    EXPECT_TRUE(t.errors.empty()) << t.errors;
    ASSERT_GT(t.last, kLevels) << "reached level " << t.last;
    EXPECT_EQ(t.Lost(1, 3), 0) << "the first levels forgive";
    EXPECT_GE(t.Lost(10, kLevels), 2) << "timed sweeps and hostages catch a player who does not look";
    EXPECT_LE(t.Lost(1, 9), 2);
}

TEST_F(ThreePlayersPlayTest, TheIdlePlayerLosesEveryLevelAtItsFirstWindow) {
    const Tally t = Play("menu", 4, 1500);
    std::cout << "[idle player]" << t.PerTen() << std::endl;
    EXPECT_TRUE(t.errors.empty()) << t.errors;
    ASSERT_GT(t.last, kLevels) << "reached level " << t.last;
    int atFirst = 0;
    std::string later;
    for (int level = 1; level <= kLevels; ++level) {
        EXPECT_EQ(t.won.count(level), 0u) << "level " << level << " won without a shot";
        ASSERT_EQ(t.lost.count(level), 1u) << "level " << level << " not lost";
        if (t.windowsBeforeLoss.at(level) == 1) ++atFirst;
        else later += " " + std::to_string(level);
    }
    // A barrel window can open with its enemy's shot setting off the barrel in front of him.
    std::cout << "[idle player] lost at the first window: " << atFirst << " of " << kLevels << "; later:" << later
              << std::endl;
    EXPECT_GE(atFirst, kLevels * 3 / 4);
}

}  // namespace
