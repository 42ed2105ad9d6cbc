// The whole game from a fresh save, headless, driven by a script of taps: the loading screen hands
// over to the game scene, the game becomes ready, the first tap starts the run, the hero runs
// level 1 to its end, the rate prompt and then the level-complete screen follow, a tap claims and
// the game scene loads again into level 2, ready; the save holds the progress and the new level.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "support/ProgramRun.h"
#include "engine/data/KeyValueStore.h"
#include "engine/render/Texture.h"
#include "support/XServer.h"

namespace {

namespace fs = std::filesystem;

// Past the end of level 1 at any speed the shipped settings give: the screens wait for the taps.
constexpr double kLevelBound = 150;
constexpr int kFps = 30;

using testsupport::ReadFile;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Taps every 0.2 s while level 1 runs (its windows' enemies fall to them), each after a comma;
// they stop before the level ends, so none reaches the level-end screens.
std::string WindowTaps(int y) {
    std::string taps;
    for (double t = 2.3; t < 11; t += 0.2)
        taps += ", {\"t\": " + std::to_string(t) + ", \"kind\": \"tap\", \"x\": 540, \"y\": " + std::to_string(y) + "}";
    return taps;
}

using GameplayRunTest = testsupport::ProgramRunTest;

TEST_F(GameplayRunTest, LevelOneIsPlayedWonAndClaimedIntoLevelTwo) {
    // The start tap in the middle of the screen, taps that shoot the enemies of level 1's windows;
    // after the level, one tap closes the rate prompt and one claims on the level-complete screen.
    // Nothing taps the second level's home menu.
    std::ofstream(dir_ / "taps.json") << "[{\"t\": 2.0, \"kind\": \"tap\", \"x\": 540, \"y\": 1200}"
                                      << WindowTaps(1200) << ","
                                      << " {\"t\": " << kLevelBound << ", \"kind\": \"tap\", \"x\": 540, \"y\": 1200},"
                                      << " {\"t\": " << kLevelBound + 1 << ", \"kind\": \"tap\", \"x\": 540, \"y\": 600}]";
    const fs::path logs = dir_ / "logs", save = dir_ / "save.db";
    const int frames = int((kLevelBound + 4) * kFps);
    ASSERT_EQ(Run({"--headless", "--frames", std::to_string(frames), "--fps", std::to_string(kFps), "--log",
                   logs.string(), "--save", save.string(), "--script", (dir_ / "taps.json").string()}),
              0)
        << ReadFile(dir_ / "err.txt");

    const std::string log = ReadFile(logs / "slowmo.log");
    EXPECT_NE(log.find("LoadingController: activating \"Gameplay\""), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    const auto ready1 = log.find("Gameplay: ready, level 1");
    const auto started = log.find("Gameplay: run started");
    const auto ready2 = log.find("Gameplay: ready, level 2");
    ASSERT_NE(ready1, std::string::npos) << log;
    ASSERT_NE(started, std::string::npos) << log;
    ASSERT_NE(ready2, std::string::npos) << "the claim reloads the game scene into level 2\n" << log;
    EXPECT_LT(ready1, started);
    EXPECT_LT(started, ready2);
    EXPECT_EQ(Count(log, "Gameplay: run started"), 1) << "level 2 waits in its home menu";

    std::vector<std::string> screens;
    std::istringstream lines(ReadFile(logs / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const engine::Json event = engine::Json::parse(line);
        if (event["kind"] == "screen") screens.push_back(event["name"]);
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"gameplay", "androidrateus", "levelcomplete", "gameplay"}));

    std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(save);
    ASSERT_TRUE(store.has_value());
    EXPECT_EQ(store->GetInt("level"), 1);
    const engine::Json level = engine::Json::parse(store->GetString("level_data", "{}"));
    EXPECT_NE(level.value("seed", 0), 0) << "level 2 is built and in progress: " << level.dump();
}

// The same play in a window: at the finish the camera has kept the hero in view, near the middle of
// the frame where he stood at the start, with the world moved past him.
TEST_F(GameplayRunTest, InTheWindowTheCameraFollowsTheHeroToTheFinish) {
    REQUIRE_X_SERVER(server);
    // Script taps are on the 1080x1920 screen, scaled to the window: the middle of it.
    std::ofstream(dir_ / "taps.json") << "[{\"t\": 2.0, \"kind\": \"tap\", \"x\": 540, \"y\": 960}" << WindowTaps(960) << "]";
    const fs::path logs = dir_ / "logs", shot = dir_ / "finish.png";
    // Level 1 ends about 13 s from the start with its windows won; the screenshot is taken just
    // before its end.
    const int finishFrame = 12 * kFps;
    ASSERT_EQ(Run({"--window", "270x480", "--frames", std::to_string(finishFrame + 2), "--fps", std::to_string(kFps),
                   "--log", logs.string(), "--save", (dir_ / "save.db").string(), "--script",
                   (dir_ / "taps.json").string(), "--screenshot", shot.string(), "--screenshot-frame",
                   std::to_string(finishFrame)}),
              0)
        << ReadFile(dir_ / "err.txt");
    auto image = engine::Texture::LoadFromFile(shot, "finish");
    ASSERT_TRUE(image);
    // The hero's outfit is the only saturated blue of the first level below the currency header
    // (whose gem is blue too; rows count from the bottom): find its box.
    int minX = image->Width(), maxX = -1, minY = image->Height(), maxY = -1;
    const int belowHeader = image->Height() * 85 / 100;
    for (int y = 0; y < belowHeader; ++y)
        for (int x = 0; x < image->Width(); ++x) {
            const engine::Color c = image->GetPixel(x, y);
            if (c.b > 0.75f && c.r < 0.4f && c.g > 0.3f && c.g < 0.7f) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    ASSERT_GE(maxX, 0) << "the hero is out of view at the finish";
    const float cx = 0.5f * (minX + maxX) / image->Width(), cy = 0.5f * (minY + maxY) / image->Height();
    EXPECT_GT(cx, 0.3f);
    EXPECT_LT(cx, 0.6f);
    EXPECT_GT(cy, 0.3f);
    EXPECT_LT(cy, 0.6f);
    EXPECT_LT(maxX - minX, image->Width() / 4) << "one figure, not a floor of the same colour";
    EXPECT_NE(ReadFile(logs / "analytics.jsonl").find("\"level_started\""), std::string::npos);
}

}  // namespace
