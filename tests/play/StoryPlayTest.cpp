// The story in a whole headless play from a save at level 130 with one puzzle piece: the menu's
// story button opens the story screen, which tops the pieces up to three; the first comic's
// unlock button buys it and the viewer opens it on its last page; closing the viewer and going to
// the coming-soon page, two presses on the studio's first follow button open the page twice (the
// system's URL opener, here a fake on PATH that records it) and pay its gems once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/data/Json.h"
#include "engine/data/KeyValueStore.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using testsupport::ReadFile;

constexpr int kFps = 30;
// Screen points from the bottom-left of 1080x1920.
constexpr int kCloseMissions[] = {940, 1470}, kStory[] = {746, 140}, kUnlockFirst[] = {260, 463},
              kCloseComic[] = {980, 1780}, kComingSoonDot[] = {630, 290}, kFollowStudio[] = {180, 180};

Json Tap(double t, const int* at) { return {{"t", t}, {"kind", "tap"}, {"x", at[0]}, {"y", at[1]}, {"duration", 0.05}}; }

class StoryPlayTest : public testsupport::ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        // The page opener records its address instead of starting a browser.
        const fs::path opener = dir_ / "bin" / "xdg-open";
        fs::create_directories(opener.parent_path());
        std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> '" << (dir_ / "opened.txt").string() << "'\n";
        fs::permissions(opener, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        setenv("PATH", (opener.parent_path().string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        ProgramRunTest::TearDown();
    }
    std::string oldPath_;
};

TEST_F(StoryPlayTest, PiecesUnlockTheFirstComicWhichIsReadToItsLastPageAndAFollowPaysOnce) {
    const fs::path logs = dir_ / "logs", save = dir_ / "save.db";
    {
        std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(save);
        ASSERT_TRUE(store.has_value());
        store->SetInt("level", 129);
        store->SetInt("puzzles", 1);
        store->SetInt("promo_story_showned", 1);
        ASSERT_TRUE(store->Flush());
    }
    std::ofstream(dir_ / "taps.json") << Json::array({Tap(3, kCloseMissions), Tap(4, kStory), Tap(6, kUnlockFirst),
                                                      Tap(9, kCloseComic), Tap(11, kComingSoonDot),
                                                      Tap(13, kFollowStudio), Tap(15, kFollowStudio)})
                                             .dump();
    ASSERT_EQ(Run({"--headless", "--frames", std::to_string(18 * kFps), "--fps", std::to_string(kFps), "--log",
                   logs.string(), "--save", save.string(), "--script", (dir_ / "taps.json").string()}),
              0)
        << ReadFile(dir_ / "err.txt");
    const std::string log = ReadFile(logs / "slowmo.log");
    const auto shown = log.find("UIStory: 3 episode pages, 0 comics unlocked, 3 pieces");
    ASSERT_NE(shown, std::string::npos) << log;
    const auto comic = log.find("UIComics: comic 1 of 1 (ComicUnlockDelay)", shown);
    ASSERT_NE(comic, std::string::npos) << "the bought comic opens\n" << log.substr(shown);
    EXPECT_NE(log.find("UIComics: page 1 of 1", shown), std::string::npos) << "its only page is its last";
    const auto soon = log.find("UIStory: page 4 of 4", comic);
    ASSERT_NE(soon, std::string::npos) << "the coming-soon page\n" << log.substr(comic);
    const auto paid = log.find("Social buttons: page 0 followed, 50 gems paid", soon);
    ASSERT_NE(paid, std::string::npos) << log.substr(soon);
    EXPECT_EQ(log.find("gems paid", paid + 60), std::string::npos) << "the second press pays nothing";
    EXPECT_NE(ReadFile(logs / "analytics.jsonl").find("\"screen_story_unlock \""), std::string::npos);

    std::string opened = ReadFile(dir_ / "opened.txt");
    for (int wait = 0; wait < 50 && std::count(opened.begin(), opened.end(), '\n') < 2; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        opened = ReadFile(dir_ / "opened.txt");
    }
    EXPECT_EQ(std::count(opened.begin(), opened.end(), '\n'), 2) << "both presses open the page: " << opened;
    std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(save);
    ASSERT_TRUE(store.has_value());
    EXPECT_EQ(store->GetInt("comics_unlocked"), 1);
    EXPECT_EQ(store->GetInt("puzzles"), 0);
    EXPECT_EQ(store->GetInt("gems"), 50);
    EXPECT_EQ(store->GetInt("COMINGSOON_KEY_DRAVIK_FB"), 1);
}

}  // namespace
