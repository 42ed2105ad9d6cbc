// A won level's end as a player hears it, headless by script from a fresh save: the reward screen,
// recorded with --record-audio while its cash counts up and its outfit bar rises, never clips.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using testsupport::ReadFile;

constexpr int kFps = 30;

// The 16-bit samples of a PCM WAV file (both channels), after its "data" chunk header.
std::vector<std::int16_t> Samples(const fs::path& wav) {
    const std::string bytes = ReadFile(wav);
    const std::size_t data = bytes.find("data");
    if (data == std::string::npos || data + 8 > bytes.size()) return {};
    std::vector<std::int16_t> samples((bytes.size() - data - 8) / 2);
    std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * 2);
    return samples;
}

class LevelEndPlayTest : public testsupport::ProgramRunTest {
protected:
    // Aimed taps twenty times a second from 2 s to `until` seconds, all mid-screen, where the reward
    // screen has no button: the screen stays up with its bar.
    void WriteAimedTaps(double until) {
        Json taps = Json::array();
        for (int i = 40; i < until * 20; ++i)
            taps.push_back({{"t", i / 20.0}, {"kind", "aim"}, {"x", 540}, {"y", 1200}, {"duration", 0.02}});
        std::ofstream(dir_ / "taps.json") << taps.dump();
    }
    int RunFor(int seconds, const std::vector<std::string>& more) {
        std::vector<std::string> args = {"--headless", "--frames", std::to_string(seconds * kFps), "--fps",
                                         std::to_string(kFps), "--log", (dir_ / "logs").string(), "--save",
                                         (dir_ / "save.db").string(), "--script", (dir_ / "taps.json").string()};
        args.insert(args.end(), more.begin(), more.end());
        return Run(args);
    }
};

TEST_F(LevelEndPlayTest, TheRewardScreenOfAWonLevelIsHeardWithoutClipping) {
    WriteAimedTaps(80);
    const fs::path wav = dir_ / "level_end.wav";
    ASSERT_EQ(RunFor(80, {"--record-audio", wav.string()}), 0) << ReadFile(dir_ / "err.txt");
    const std::string log = ReadFile(dir_ / "logs" / "slowmo.log");
    const std::size_t won = log.find("Gameplay: level 1 won");
    ASSERT_NE(won, std::string::npos) << log;
    ASSERT_NE(log.find("UILevelCompleted: the outfit bar goes from 0%", won), std::string::npos)
        << "the reward screen raised its bar\n" << log;

    // From the screen's opening (the log gives its time in the recording) to the end of the run.
    std::smatch opened;
    ASSERT_TRUE(std::regex_search(log, opened, std::regex("UILevelCompleted: the screen opens at ([0-9.]+) s"))) << log;
    const double from = std::stod(opened[1]);
    const std::vector<std::int16_t> samples = Samples(wav);
    const std::size_t first = std::size_t(from * 48000) * 2;
    ASSERT_GT(samples.size(), first + 48000 * 2 * 5) << "five seconds of stereo sound past the screen's opening";
    std::size_t full = 0, loud = 0;
    for (std::size_t i = first; i < samples.size(); ++i) {
        full += samples[i] >= 32767 || samples[i] <= -32767;
        loud += samples[i] >= 1000 || samples[i] <= -1000;
    }
    EXPECT_EQ(full, 0u) << "samples at full scale after " << from << " s: the reward screen's mix clips";
    EXPECT_GT(loud, std::size_t(48000 / 2)) << "the count-up and the bar are heard";
}

}  // namespace
