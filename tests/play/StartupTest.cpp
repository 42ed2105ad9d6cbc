// The whole game from a fresh save, headless: the loading screen hands over to the game scene
// once the SDK, the load, the parse and the consent screen are through, and the panels shown on
// the way (the home panel, then the quit question opened and closed by taps) reach the log and
// the analytics file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ReadFile;

using StartupTest = testsupport::ProgramRunTest;

TEST_F(StartupTest, FreshStartReachesTheGameSceneAndLogsTheScreensShown) {
    // The home panel's quit button, then the question's "no", in screen pixels from the bottom left.
    std::ofstream(dir_ / "taps.json") << R"([{"t": 2.0, "kind": "tap", "x": 540, "y": 360},
                                           {"t": 3.0, "kind": "tap", "x": 730, "y": 810}])";
    const fs::path logs = dir_ / "logs";
    ASSERT_EQ(Run({"--headless", "--frames", "600", "--log", logs.string(), "--save", (dir_ / "save.db").string(),
                   "--script", (dir_ / "taps.json").string()}),
              0)
        << ReadFile(dir_ / "err.txt");

    const std::string log = ReadFile(logs / "slowmo.log");
    // The SDK starts at 0.5 s and its consent screen closes at 1 s: the game scene follows at once.
    const std::string activating = "LoadingController: activating \"Gameplay\" after ";
    const auto at = log.find(activating);
    ASSERT_NE(at, std::string::npos) << log;
    const float seconds = std::stof(log.substr(at + activating.size()));
    EXPECT_GT(seconds, 0.99f);
    EXPECT_LT(seconds, 1.1f);
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;

    std::vector<std::string> screens;
    std::istringstream lines(ReadFile(logs / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const engine::Json event = engine::Json::parse(line);
        if (event["kind"] == "screen") screens.push_back(event["name"]);
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"gameplay", "quitgame"}));
    for (const std::string& screen : screens) EXPECT_NE(log.find("screen: " + screen), std::string::npos);
}

TEST_F(StartupTest, ConfirmingQuitEndsTheRun) {
    // The quit button, then the question's "yes".
    std::ofstream(dir_ / "taps.json") << R"([{"t": 2.0, "kind": "tap", "x": 540, "y": 360},
                                           {"t": 2.5, "kind": "tap", "x": 350, "y": 810}])";
    const fs::path logs = dir_ / "logs";
    ASSERT_EQ(Run({"--headless", "--frames", "600", "--log", logs.string(), "--save", (dir_ / "save.db").string(),
                   "--script", (dir_ / "taps.json").string()}),
              0);
    const std::string log = ReadFile(logs / "slowmo.log");
    EXPECT_NE(log.find("quit confirmed"), std::string::npos) << log;
    EXPECT_EQ(log.find("stopped after 600 frames"), std::string::npos) << "the run ends before its frame count";
}

}  // namespace
