// The screens of a whole play, headless by script from a fresh save: the home menu at "LEVEL 1",
// the tap into the HUD with its pips and ammo, the won level's reward screen crediting the kill
// cash and raising the outfit bar, CLAIM back to the menu at "LEVEL 2"; and a lost level, offered
// SKIP and RETRY, retried from the game-over screen. The stored money is the cash the reward
// screen showed.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "engine/data/Json.h"
#include "engine/data/KeyValueStore.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

constexpr int kFps = 30;

// Taps every half second from `from` to `to` seconds, in the middle of the screen and where CLAIM
// and RETRY are in turn.
std::string Taps(double from, double to, int lowY) {
    std::string script = "[{\"t\": 2.0, \"kind\": \"tap\", \"x\": 540, \"y\": 1200}";
    for (double t = from; t < to; t += 0.5)
        script += ", {\"t\": " + std::to_string(t) + ", \"kind\": \"tap\", \"x\": 540, \"y\": " +
                  std::to_string(int(t * 2) % 2 ? lowY : 1200) + "}";
    return script + "]";
}

int Number(const std::string& log, const std::string& pattern) {
    std::smatch m;
    return std::regex_search(log, m, std::regex(pattern)) ? std::stoi(m[1]) : -1;
}

using MenuPlayTest = testsupport::ProgramRunTest;

TEST_F(MenuPlayTest, FromTheMenuIntoTheHudToTheRewardAndBackAtLevelTwo) {
    std::ofstream(dir_ / "taps.json") << Taps(4, 150, 600);
    // From level 7 the missions screen would open by itself and hold these taps: kept shut.
    engine::Json settings = engine::Json::parse(ReadFile(fs::path(SLOWMO_ASSET_DIR) / "Data/Remote/game_settings.json"));
    settings["game_settings"]["missions_level_requirement"] = 1000;
    std::ofstream(dir_ / "settings.json") << settings.dump();
    const fs::path logs = dir_ / "logs", save = dir_ / "save.db";
    ASSERT_EQ(Run({"--headless", "--frames", std::to_string(155 * kFps), "--fps", std::to_string(kFps), "--log",
                   logs.string(), "--save", save.string(), "--script", (dir_ / "taps.json").string(),
                   "--remote-config", (dir_ / "settings.json").string()}),
              0)
        << ReadFile(dir_ / "err.txt");
    const std::string log = ReadFile(logs / "slowmo.log");
    const auto menu1 = log.find("UIGameplay: the menu shows \"LEVEL 1\"");
    const auto started = log.find("Gameplay: run started");
    const auto won = log.find("Gameplay: level 1 won");
    const auto menu2 = log.find("UIGameplay: the menu shows \"LEVEL 2\"");
    ASSERT_NE(menu1, std::string::npos) << log;
    ASSERT_NE(won, std::string::npos) << "level 1 is won\n" << log;
    ASSERT_NE(menu2, std::string::npos) << "CLAIM leads back to the menu at level 2\n" << log;
    EXPECT_LT(menu1, started);
    EXPECT_LT(won, menu2);
    EXPECT_NE(log.find(" stage pips"), std::string::npos) << "the HUD sets its pips for the level";
    EXPECT_NE(log.find("UIGameplay: the ammo indicator shows"), std::string::npos) << log;

    // The taps go on through later levels: every reward screen's cash is in the store, and the bar
    // stands where the last one left it.
    int cash = 0, screens = 0, bar = -1;
    // A boss level's reward screen may be claimed x5 through an advert (CLAIM's place is the x5 button's).
    const std::regex paid("UILevelCompleted: (?:\\d+ kills pay|the advert adds) (\\d+) cash"), raised("the outfit bar goes from \\d+% to (\\d+)%");
    for (std::sregex_iterator it(log.begin(), log.end(), paid), end; it != end; ++it) cash += std::stoi((*it)[1]), ++screens;
    std::size_t lastRaise = 0;
    for (std::sregex_iterator it(log.begin(), log.end(), raised), end; it != end; ++it)
        bar = std::stoi((*it)[1]), lastRaise = std::size_t(it->position());
    // A full bar opens the unlock screen, which starts the bar over (layouts are random: some runs get there).
    const bool unlockSinceLastRaise = log.find("screen: unlock", lastRaise) != std::string::npos;
    ASSERT_GE(screens, 1) << log;
    EXPECT_GE(Number(log, "the outfit bar goes from 0% to (\\d+)%"), 17) << "the first bar rises by 17 to 23 points";
    EXPECT_LE(Number(log, "the outfit bar goes from 0% to (\\d+)%"), 23);
    std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(save);
    ASSERT_TRUE(store.has_value());
    EXPECT_GE(store->GetInt("level"), 1);
    EXPECT_EQ(store->GetInt("unlock_progress"), unlockSinceLastRaise ? 0 : bar);
    EXPECT_GE(store->GetInt("money"), cash) << "the screens' cash is in the store";
    if (log.find("pickup") == std::string::npos) {
        EXPECT_EQ(store->GetInt("money"), cash) << "no other money came in";
    }
}

TEST_F(MenuPlayTest, ALostLevelIsRetriedFromTheGameOverScreen) {
    // No taps after the start: the hero does not shoot, and the remote rule makes the first
    // shooting window that ends with its enemies standing a loss; RETRY is tapped from 20 s on.
    std::string script = "[{\"t\": 2.0, \"kind\": \"tap\", \"x\": 540, \"y\": 1200}";
    for (int t = 20; t < 60; t += 2) script += ", {\"t\": " + std::to_string(t) + ", \"kind\": \"tap\", \"x\": 540, \"y\": 660}";
    std::ofstream(dir_ / "taps.json") << script + "]";
    engine::Json settings = engine::Json::parse(ReadFile(fs::path(SLOWMO_ASSET_DIR) / "Data/Remote/game_settings.json"));
    settings["game_settings"]["lose_if_enemy_survives_enabled"] = 1;
    std::ofstream(dir_ / "settings.json") << settings.dump();
    const fs::path logs = dir_ / "logs", save = dir_ / "save.db";
    ASSERT_EQ(Run({"--headless", "--frames", std::to_string(60 * kFps), "--fps", std::to_string(kFps), "--log",
                   logs.string(), "--save", save.string(), "--script", (dir_ / "taps.json").string(),
                   "--remote-config", (dir_ / "settings.json").string()}),
              0)
        << ReadFile(dir_ / "err.txt");
    const std::string log = ReadFile(logs / "slowmo.log");
    const auto lost = log.find("Gameplay: level 1 lost");
    ASSERT_NE(lost, std::string::npos) << "the level is lost\n" << log;
    EXPECT_NE(log.find("UIGameover: the screen offers SKIP and RETRY", lost), std::string::npos)
        << "SKIP and RETRY are offered once the level-failed interstitial has closed";
    const auto retry = log.find("UIGameover: retry of level 1");
    ASSERT_NE(retry, std::string::npos) << log;
    EXPECT_LT(lost, retry);
    EXPECT_NE(log.find("UIGameplay: the menu shows \"LEVEL 1\"", retry), std::string::npos)
        << "the retry reloads the menu at the same level";
    std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(save);
    ASSERT_TRUE(store.has_value());
    EXPECT_EQ(store->GetInt("level", 0), 0);
}

}  // namespace
