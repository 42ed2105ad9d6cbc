// The shop stops of the first sixteen levels played headless by script from a fresh save: a player
// who shoots with aimed taps and, at a shop, taps the middle of the screen (the free container, or
// nothing in the gun shop), the left money card (buying the gun when the money is there) and the
// leave button, by turns; at the slot machine the left tap falls on its spin button. Every stop
// shows its screen, the bought guns are played on, and the store holds what the screens said.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/data/KeyValueStore.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using testsupport::ReadFile;

class ShopsPlayTest : public testsupport::ProgramRunTest {};

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(ShopsPlayTest, EveryShopStopOfSixteenLevelsShowsItsScreenAndTheBoughtGunIsPlayed) {
    constexpr int kFps = 30, kSeconds = 340;
    const int points[3][2] = {{540, 1200}, {198, 849}, {540, 600}};
    Json taps = Json::array();
    for (int i = 40; i < kSeconds * 20; ++i)
        taps.push_back({{"t", i / 20.0}, {"kind", "aim"}, {"x", points[i % 3][0]}, {"y", points[i % 3][1]},
                        {"duration", 0.02}});
    std::ofstream(dir_ / "taps.json") << taps.dump();
    Json settings = Json::parse(ReadFile(fs::path(SLOWMO_ASSET_DIR) / "Data/Remote/game_settings.json"));
    settings["game_settings"]["missions_level_requirement"] = 1000;
    std::ofstream(dir_ / "settings.json") << settings.dump();
    const fs::path logs = dir_ / "logs", save = dir_ / "save.db";
    ASSERT_EQ(Run({"--headless", "--frames", std::to_string(kSeconds * kFps), "--fps", std::to_string(kFps), "--log",
                   logs.string(), "--save", save.string(), "--script", (dir_ / "taps.json").string(),
                   "--remote-config", (dir_ / "settings.json").string()}),
              0)
        << ReadFile(dir_ / "err.txt");
    const std::string log = ReadFile(logs / "slowmo.log");
    EXPECT_EQ(log.find("Missing UI"), std::string::npos);
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log.substr(log.find("[error]") == std::string::npos ? 0 : log.find("[error]"), 300);
    ASSERT_NE(log.find("Gameplay: level 16 won"), std::string::npos);
    // Levels 6 and 16 stop at the gun shop and 11 at the case shop; the bonus levels at the balloons.
    EXPECT_EQ(Count(log, "screen: shop\n"), 2);
    EXPECT_EQ(Count(log, "screen: chestroom\n"), 1);
    EXPECT_GE(Count(log, "screen: bonusshop\n"), 1);
    // Two shop visits and two levels later a simple level stops at the skin slot machine.
    EXPECT_GE(Count(log, "screen: slots\n"), 1);

    // The guns bought, in order, and the gun the next level starts with.
    std::vector<int> bought;
    const std::regex took("Shop: took gun (\\d+) for money");
    for (std::sregex_iterator it(log.begin(), log.end(), took), end; it != end; ++it) bought.push_back(std::stoi((*it)[1]));
    ASSERT_FALSE(bought.empty()) << "the money card was never bought";
    std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(save);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("selected_weapon"), bought.back());
    EXPECT_EQ(store->GetInt("pistol_purchases"), int(bought.size()));
    EXPECT_EQ(store->GetInt("gun_shop_visited"), 2);
    EXPECT_EQ(store->GetInt("case_reward_offset"), 1);
    const Json unlocks = Json::parse(store->GetString("unlocks"));
    for (int gun : bought) {
        bool owned = false;
        for (const Json& g : unlocks["guns"]) owned = owned || g.get<int>() == gun;
        EXPECT_TRUE(owned) << "gun " << gun;
    }
    // The slot machine's spins, the card each reel stopped on and the stored record agree.
    struct Prize {
        int skin, gun;
    };
    std::vector<std::string> spins, stops;
    std::vector<Prize> skins;
    const std::regex spin("Slots: spin (\\d+) \\((free|gems)\\) won (.+)\n"), stop("Slots: the reel stops on (.+)\n"),
        skin("skin (\\d+) of gun (\\d+)");
    for (std::sregex_iterator it(log.begin(), log.end(), spin), end; it != end; ++it) {
        EXPECT_EQ(std::stoi((*it)[1]), int(spins.size()) + 1);
        spins.push_back((*it)[3]);
        std::smatch m;
        const std::string won = (*it)[3];
        if (std::regex_match(won, m, skin)) skins.push_back({std::stoi(m[1]), std::stoi(m[2])});
    }
    for (std::sregex_iterator it(log.begin(), log.end(), stop), end; it != end; ++it) stops.push_back((*it)[1]);
    ASSERT_FALSE(spins.empty()) << "the free spin was never made";
    EXPECT_NE(log.find("Slots: spin 1 (free)"), std::string::npos);
    EXPECT_EQ(stops, spins) << "each reel stops on the prize it granted";
    const Json slots = Json::parse(store->GetString("KEY_SLOTS_DATA"));
    EXPECT_EQ(slots["spinCount"], int(spins.size()));
    if (!skins.empty()) {
        EXPECT_EQ(slots["lastWeaponType"], skins.back().gun);
    }
    for (const Prize& p : skins) {
        bool stored = false;
        const Json& s = unlocks["skins"];
        for (std::size_t i = 0; i < s["m_keys"].size(); ++i)
            if (s["m_keys"][i].get<int>() == p.gun)
                for (const Json& k : s["m_values"][i]["list"]) stored = stored || k.get<int>() == p.skin;
        EXPECT_TRUE(stored) << "skin " << p.skin << " of gun " << p.gun;
    }
    // The case shop's free suitcase was opened: its counter of openings reached the analytics.
    EXPECT_NE(log.find("screen_shop_regular_result 1"), std::string::npos);
    // The level after the first purchase starts with the new gun, not the pistol.
    const std::size_t after = log.find("Shop: took gun");
    const std::size_t nextStart = log.find("{\"eventId\":\"start\"", after);
    ASSERT_NE(nextStart, std::string::npos);
    EXPECT_EQ(log.find("\"gun\":\"pistol\"", nextStart), std::string::npos);
}

}  // namespace
