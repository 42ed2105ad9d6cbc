#include "engine/platform/Device.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(Device, LanguageFromLocale) {
    // The encoding and the @ modifier do not affect the result, but the territory can: zh_CN and
    // zh_TW give different languages. C and POSIX count as English, and an unlisted code gives
    // Unknown.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},   {"de_DE.UTF-8@euro", "German"}, {"pt_BR", "Portuguese"},
        {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_TW.Big5", "ChineseTraditional"}, {"sr_RS@latin", "SerboCroatian"},
        {"nb_NO.UTF-8", "Norwegian"}, {"C", "English"},  {"POSIX", "English"}, {"C.UTF-8", "English"},
        {"", "English"},              {"xx_YY", "Unknown"},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(Device::LanguageFromLocale(locale), language) << locale;
}

TEST(Device, MemoryFromMemInfo) {
    // Kilobytes are divided by 1024 and rounded down: 16318412 / 1024 is 15935.9, so 15935. The
    // line is found wherever it stands, and a missing or non-numeric one gives 0.
    const std::pair<const char*, int> cases[] = {
        {"MemTotal:       16318412 kB\nMemFree:         1234 kB\n", 15935},
        {"MemFree:  100 kB\nMemTotal:  2097152 kB\n", 2048},
        {"MemFree:  100 kB\n", 0},
        {"MemTotal: lots\n", 0},
        {"", 0},
    };
    for (const auto& [text, mb] : cases) EXPECT_EQ(Device::ParseMemInfoMB(text), mb) << text;
    EXPECT_GT(Device::ReadSystemFacts().systemMemoryMB, 0);
}

TEST(Device, QualityLevelClampsAndReportsChangesOnly) {
    const auto names = Device::QualityNames();
    const int level = Device::QualityLevel();
    std::vector<int> changes;
    // The callback writes to changes, which is declared first and therefore outlives the
    // subscription.
    Subscription sub = Device::OnQualityChanged.Subscribe([&](int l) { changes.push_back(l); });

    Device::SetQualityNames({"Low", "Medium", "High"});
    Device::SetQualityLevel(1);
    Device::SetQualityLevel(1);   // no change
    Device::SetQualityLevel(9);   // clamped to 2
    Device::SetQualityLevel(-4);  // clamped to 0
    Device::SetQualityLevel(2);
    // Two names leave 1 as the highest level, so the 2 set just before drops to 1 and is reported
    // like any other change.
    Device::SetQualityNames({"Low", "High"});  // the current level falls to the new top
    EXPECT_EQ(Device::QualityLevel(), 1);
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 0, 2, 1}));

    // The names go back before the level, since a level is clamped to the names in force: 2 would
    // become 1 while only Low and High exist.
    Device::SetQualityNames(names);
    Device::SetQualityLevel(level);
}

class RecordingBridge : public PlatformBridge {
public:
    // The bridge is handed over to Device, so it records into a vector that the test owns and can
    // still read afterwards. That vector must outlive the bridge.
    explicit RecordingBridge(std::vector<std::string>& opened) : opened_(opened) {}
    bool HapticsSupported() override { return true; }
    void Haptic(HapticKind) override {}
    bool OpenPage(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& opened_;
};

TEST(Device, OnlyWebAndMailAddressesReachTheBridge) {
    std::vector<std::string> opened;
    Device::SetBridge(std::make_unique<RecordingBridge>(opened));
    LogCapture log;
    // The scheme is matched in any letter case, and a space or line break refuses an address even
    // when its scheme is allowed.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/studio", true}, {"HTTP://example.com", true}, {"mailto:team@example.com", true},
        {"javascript:alert(1)", false}, {"file:///etc/passwd", false},  {"--help", false},
        {"https://example.com/a b", false}, {"https://example.com/\n", false}, {"", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(Device::OpenPage(url), ok) << url;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/studio", "HTTP://example.com", "mailto:team@example.com"}));
    // One error for each of the six refused addresses.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
    // Detached here because the bridge refers to the local vector, which is about to go.
    Device::SetBridge(nullptr);
}

// The desktop bridge runs `xdg-open` from PATH: a fake one there records its arguments.
TEST(Device, DesktopOpensPagesThroughXdgOpenWithoutAShell) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("slowmo-xdg-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path record = folder / "args.txt";
    const fs::path marker = folder / "shell-ran";
    {
        std::ofstream script(folder / "xdg-open");
        // The script writes to a temporary name and then renames it, so once the record exists it
        // is complete and the wait below cannot read half of it.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << ".tmp'\nmv '" << record.string()
               << ".tmp' '" << record.string() << "'\n";
    }
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The folder goes in front, so the fake is found before an installed xdg-open.
    setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);

    // Metacharacters that a shell would act on.
    const std::string url = "https://example.com/?a=1&b=$(touch " + marker.string() + ");c='d'";
    EXPECT_TRUE(DesktopBridge().OpenPage(url));
    // The launched script may finish after OpenPage returns, so this waits up to 500 * 10 ms = 5 s
    // for its record.
    for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    setenv("PATH", oldPath.c_str(), 1);

    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    // The leading 1 is the argument count: the address arrived whole, not split at & or ;. The
    // absent marker shows that the $(touch ...) part was not run.
    EXPECT_EQ(text.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(marker));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
