// One script, written for the 1080x1920 screen, plays level 1 to its claim the same way headless
// and in a 540x960 window: its taps are scaled to the running screen. Unscaled, the window would
// miss the prompts at (540, 1200), which lie outside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "support/ProgramRun.h"
#include "support/XServer.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

// The start tap, taps every 0.2 s that shoot the enemies of level 1's windows, then one tap for the
// rate prompt and one claim on the level-complete screen, after level 1 has ended (about 13 s from
// the start); the window runs in real time, so keep it short.
constexpr int kClaimY = 600;  // the level-complete screen's CLAIM button

std::string Script() {
    engine::Json taps = engine::Json::array();
    auto tap = [&](double t, int y = 1200) { taps.push_back({{"t", t}, {"kind", "tap"}, {"x", 540}, {"y", y}}); };
    tap(2);
    for (double t = 2.3; t < 11; t += 0.2) tap(t);
    tap(20);
    tap(21.5, kClaimY);
    return taps.dump();
}
constexpr int kFps = 30;
constexpr int kFrames = 24 * kFps;

class ScriptScaleTest : public testsupport::ProgramRunTest {
protected:
    // The screens the run showed, in order, or the log when it did not end well.
    std::vector<std::string> Play(std::vector<std::string> args) {
        std::ofstream(dir_ / "taps.json") << Script();
        fs::remove_all(dir_ / "logs");
        fs::remove(dir_ / "save.db");
        for (const std::string& a : std::vector<std::string>{"--frames", std::to_string(kFrames), "--fps", std::to_string(kFps), "--log",
                                                             (dir_ / "logs").string(), "--save", (dir_ / "save.db").string(),
                                                             "--script", (dir_ / "taps.json").string()})
            args.push_back(a);
        if (Run(args) != 0) return {"exit: " + ReadFile(dir_ / "err.txt")};
        std::vector<std::string> screens;
        std::istringstream lines(ReadFile(dir_ / "logs" / "analytics.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            const engine::Json event = engine::ParseJson(line);
            if (event.is_object() && event.value("kind", "") == "screen") screens.push_back(event.value("name", ""));
        }
        if (ReadFile(dir_ / "logs" / "slowmo.log").find("Gameplay: ready, level 2") == std::string::npos)
            screens.push_back("no level 2");
        return screens;
    }
};

TEST_F(ScriptScaleTest, OneScriptWinsLevelOneHeadlessAndInASmallWindow) {
    const std::vector<std::string> won = {"gameplay", "androidrateus", "levelcomplete", "gameplay"};
    EXPECT_EQ(Play({"--headless"}), won);
    REQUIRE_X_SERVER(server);
    EXPECT_EQ(Play({"--window", "540x960"}), won);
}

}  // namespace
