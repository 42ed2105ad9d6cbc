// The first levels played headless by script from a fresh save, the way a blind tapper plays them:
// every level up to 35 starts and is won once, in order, and the designed and random lists use the
// jump, sprint, camera and fork patterns along the way. From level 36 the new patterns bring
// hostages, whom taps that never aim kill, so the run stops counting there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "support/ProgramRun.h"

namespace {

using engine::Json;
using testsupport::ReadFile;
using FirstLevelsPlayTest = testsupport::ProgramRunTest;

TEST_F(FirstLevelsPlayTest, EveryOneOfTheFirstThirtyFiveLevelsIsWonInOrder) {
    // A tap every quarter second starts each run, shoots during it and claims on the level-end
    // screens. Level 35 ends after about 560 s of game time; scene loads take more frames on a busy
    // machine, hence the headroom.
    constexpr int kFps = 30, kSeconds = 720, kLevels = 35;
    std::ofstream script(dir_ / "taps.json");
    script << "[";
    // Every other tap lands on the level-complete screen's CLAIM (y 600), the rest mid-screen.
    for (int i = 8; i < kSeconds * 4; ++i)
        script << (i > 8 ? "," : "") << "{\"t\": " << i * 0.25 << ", \"kind\": \"tap\", \"x\": 540, \"y\": " << (i % 2 ? 600 : 1200) << "}";
    script << "]";
    script.close();
    const std::filesystem::path logs = dir_ / "logs";
    ASSERT_EQ(Run({"--headless", "--frames", std::to_string(kSeconds * kFps), "--fps", std::to_string(kFps), "--log",
                   logs.string(), "--save", (dir_ / "save.db").string(), "--script", (dir_ / "taps.json").string()}),
              0)
        << ReadFile(dir_ / "err.txt");

    std::vector<int> completed;
    std::map<int, int> failed;
    std::set<std::string> chunks;
    std::istringstream lines(ReadFile(logs / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const Json e = Json::parse(line);
        if (e["kind"] == "level_completed") completed.push_back(e["params"]["level"].get<int>());
        if (e["kind"] == "level_failed") ++failed[e["params"]["level"].get<int>()];
        if (e["name"] == "level_config") {
            const Json level = Json::parse(e["params"]["text1"].get<std::string>());
            for (const Json& c : level["chunks"]) chunks.insert(c.get<std::string>());
        }
    }
    ASSERT_GE(completed.size(), std::size_t(kLevels));
    for (int level = 1; level <= kLevels; ++level) EXPECT_EQ(completed[std::size_t(level - 1)], level);
    for (const auto& [level, times] : failed) EXPECT_GT(level, kLevels) << "lost " << times << " times";
    for (const char* pattern : {"p_7_1", "p_7_2", "p_7_3", "p_7_4"}) EXPECT_TRUE(chunks.count(pattern)) << pattern;
}

}  // namespace
