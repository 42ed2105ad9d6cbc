// Shooting windows played by the real program from a fresh save, headless, by script: taps in the
// windows of level 1 kill every enemy the level build placed and the level is won into level 2;
// never tapping loses level 1 to the first enemy's shot, and the retry builds the same level with
// the same enemies on the same spots; shooting on in a window whose hostage stands behind its
// enemies kills the hostage and the level fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/data/KeyValueStore.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

constexpr int kFps = 30;
constexpr int kStartTap = 2;           // seconds: the home menu is ready by then
constexpr double kTapEvery = 0.2;      // a player tapping on through the windows
// Level 1 takes about 11 s from the start tap with its enemies shot (the windows end early).
constexpr double kLevelOneEnds = 12;
constexpr double kScreens = 20;        // by then the level-end screens wait for their taps

// Lines of the log that contain `what`, in order.
std::vector<std::string> Lines(const std::string& log, const std::string& what) {
    std::vector<std::string> found;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(what) != std::string::npos) found.push_back(line.substr(line.find(what)));
    return found;
}

int Count(const std::string& text, const std::string& what) { return int(Lines(text, what).size()); }

constexpr int kMiddleY = 1200, kClaimY = 600;  // the rate prompt's close sits mid-screen, CLAIM lower

// A start tap, then taps every kTapEvery in [from, to), alternating between the middle of the screen
// and the level-complete screen's CLAIM, then the `after` taps at their times (each a middle tap and
// a claim half a second later).
std::string Taps(double from, double to, const std::vector<double>& after = {}) {
    engine::Json taps = engine::Json::array();
    auto tap = [&](double t, int y) { taps.push_back({{"t", t}, {"kind", "tap"}, {"x", 540}, {"y", y}}); };
    tap(kStartTap, kMiddleY);
    int n = 0;
    for (double t = from; t < to; t += kTapEvery) tap(t, n++ % 2 ? kClaimY : kMiddleY);
    for (double t : after) {
        tap(t, kMiddleY);
        tap(t + 0.5, kClaimY);
    }
    return taps.dump();
}

class ShootingWindowPlayTest : public testsupport::ProgramRunTest {
protected:
    // Runs the game for `seconds` with the script `taps`; the log's text.
    std::string Play(const std::string& taps, double seconds) {
        std::ofstream(dir_ / "taps.json") << taps;
        const int status = Run({"--headless", "--frames", std::to_string(int(seconds * kFps)), "--fps",
                                std::to_string(kFps), "--log", (dir_ / "logs").string(), "--save", Save().string(),
                                "--script", (dir_ / "taps.json").string()});
        EXPECT_EQ(status, 0) << ReadFile(dir_ / "err.txt");
        return ReadFile(dir_ / "logs" / "slowmo.log");
    }
    fs::path Save() const { return dir_ / "save.db"; }
    engine::Json Stored(const std::string& key) {
        std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(Save());
        EXPECT_TRUE(store.has_value());
        return store ? engine::Json::parse(store->GetString(key, "{}")) : engine::Json::object();
    }
    int StoredLevel() {
        std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(Save());
        return store ? store->GetInt("level") : -1;
    }
};

}  // namespace

TEST_F(ShootingWindowPlayTest, TapsInEachWindowKillItsEnemiesAndLevelOneIsWonIntoLevelTwo) {
    const std::string log = Play(Taps(kStartTap + 0.3, kLevelOneEnds, {kScreens, kScreens + 1}), kScreens + 4);
    const auto won = log.find("Gameplay: level 1 won");
    ASSERT_NE(won, std::string::npos) << log;
    const std::string levelOne = log.substr(0, won);
    const int placed = Count(levelOne, ": enemy variant ");
    EXPECT_GE(placed, 2) << "level 1 has an enemy in each of its two windows\n" << levelOne;
    EXPECT_EQ(Count(levelOne, "Gameplay: an enemy is killed"), placed) << levelOne;
    EXPECT_EQ(Count(levelOne, ": every target is out; time resumes"), 2) << "both windows end early";
    EXPECT_EQ(Count(levelOne, "an enemy fires at the hero"), 0);
    EXPECT_EQ(log.find("the level fails"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_NE(log.find("Gameplay: ready, level 2", won), std::string::npos) << "the next level starts\n" << log;
    EXPECT_EQ(StoredLevel(), 1);
}

TEST_F(ShootingWindowPlayTest, NeverTappingLosesToTheFirstShotAndTheRetryBuildsTheSameLevel) {
    // The start tap only; once the game-over screen is up, RETRY (540, 660) reloads the level.
    engine::Json taps = engine::Json::array();
    taps.push_back({{"t", kStartTap}, {"kind", "tap"}, {"x", 540}, {"y", 1200}});
    taps.push_back({{"t", 10}, {"kind", "tap"}, {"x", 540}, {"y", 660}});
    const std::string log = Play(taps.dump(), 13);
    const auto dead = log.find("Gameplay: the hero is dead; the level fails");
    ASSERT_NE(dead, std::string::npos) << log;
    const std::string first = log.substr(0, dead), retry = log.substr(dead);
    const std::vector<std::string> shots = Lines(first, "Shooting window");
    ASSERT_EQ(shots.size(), 2u) << first;
    EXPECT_NE(shots[1].find("Window: an enemy fires at the hero"), std::string::npos) << "the first window's enemy";
    EXPECT_NE(log.find("screen: gameover"), std::string::npos);

    const std::vector<std::string> builds = Lines(log, "Level: built from seed ");
    ASSERT_EQ(builds.size(), 2u) << "the retry builds level 1 again\n" << log;
    EXPECT_EQ(builds[0], builds[1]) << "the same seed and patterns";
    const std::vector<std::string> spawns = Lines(first, ": enemy variant "), again = Lines(retry, ": enemy variant ");
    EXPECT_FALSE(spawns.empty());
    EXPECT_EQ(spawns, again) << "the same variants on the same spots, in the same order";
    EXPECT_NE(retry.find("Gameplay: ready, level 1"), std::string::npos) << retry;

    const engine::Json stored = Stored("level_data");
    EXPECT_NE(builds[0].find("seed " + std::to_string(stored.value("seed", 0)) + ":"), std::string::npos)
        << "the stored record is the level that was built: " << stored.dump();
    EXPECT_EQ(StoredLevel(), 0) << "a lost level does not advance";
}

TEST_F(ShootingWindowPlayTest, ShootingOnInAHostageWindowKillsTheHostageAndTheLevelFails) {
    // The delivered pool holds only a pattern with a hostage behind its enemies, so level 3's blank
    // is that pattern; the taps go on through levels 1 to 3 and their screens.
    std::ofstream(dir_ / "remote.json")
        << R"({"game_settings": {"newlg_general_patterns": "p_3027_1"}})";
    std::ofstream(dir_ / "taps.json") << Taps(kStartTap + 0.3, 80);
    const int status = Run({"--headless", "--frames", std::to_string(80 * kFps), "--fps", std::to_string(kFps), "--log",
                            (dir_ / "logs").string(), "--save", Save().string(), "--script",
                            (dir_ / "taps.json").string(), "--remote-config", (dir_ / "remote.json").string()});
    ASSERT_EQ(status, 0) << ReadFile(dir_ / "err.txt");
    const std::string log = ReadFile(dir_ / "logs" / "slowmo.log");
    const auto levelThree = log.find("Gameplay: ready, level 3");
    ASSERT_NE(levelThree, std::string::npos) << "levels 1 and 2 are won by the taps\n" << log;
    const std::string three = log.substr(levelThree);
    EXPECT_EQ(Count(log.substr(0, levelThree), ": hostage variant "), 1) << "level 3 carries the hostage";
    ASSERT_NE(three.find("Gameplay: a hostage is killed; the level fails"), std::string::npos) << three;
    EXPECT_NE(three.find("screen: gameover"), std::string::npos);
    EXPECT_EQ(StoredLevel(), 2) << "level 3 is not won";
}
