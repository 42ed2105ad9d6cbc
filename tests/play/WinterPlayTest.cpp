// The winter event in a whole headless play with the server time on 27 December and the event
// switched on: the promo opens by itself and its button starts the run, killed enemies drop gifts
// that fly to the hero and are stored, and back at the menu the gift counters show them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/data/Json.h"
#include "engine/data/KeyValueStore.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using testsupport::ReadFile;

constexpr int kFps = 30;
constexpr std::int64_t k27December2026 = 1'798'372'800;  // 12:00 UTC
// Screen points from the bottom-left of 1080x1920: the promo's button, mid-screen, the reward
// screen's CLAIM.
constexpr int kPromoGo[] = {540, 463}, kMiddle[] = {540, 1200}, kLevelClaim[] = {540, 600};

Json Tap(double t, const int* at, const char* kind = "tap") {
    return {{"t", t}, {"kind", kind}, {"x", at[0]}, {"y", at[1]}, {"duration", 0.02}};
}

using WinterPlayTest = testsupport::ProgramRunTest;

TEST_F(WinterPlayTest, ThePromoStartsTheEventAndKilledEnemiesDropGiftsThatTheMenuCounts) {
    const fs::path logs = dir_ / "logs", save = dir_ / "save.db";
    Json remote = Json::parse(ReadFile(fs::path(SLOWMO_ASSET_DIR) / "Data/Remote/game_settings.json"));
    remote["game_settings"]["christmas_event_enabled"] = 1;
    remote["runtime"] = {{"timestamp", k27December2026}, {"country", "DE"}};
    std::ofstream(dir_ / "remote.json") << remote.dump();
    Json taps = Json::array({Tap(3, kPromoGo)});
    for (int i = 100; i < 60 * 20; ++i) taps.push_back(Tap(i / 20.0, i % 2 ? kMiddle : kLevelClaim, "aim"));
    std::ofstream(dir_ / "taps.json") << taps.dump();
    ASSERT_EQ(Run({"--headless", "--frames", std::to_string(64 * kFps), "--fps", std::to_string(kFps), "--log",
                   logs.string(), "--save", save.string(), "--script", (dir_ / "taps.json").string(),
                   "--remote-config", (dir_ / "remote.json").string()}),
              0)
        << ReadFile(dir_ / "err.txt");
    const std::string log = ReadFile(logs / "slowmo.log");
    const auto promo = log.find("screen: christmasevent");
    ASSERT_NE(promo, std::string::npos) << "the promo offers itself\n" << log;
    const auto gift = log.find("Winter event: 1 gift(s) of kind 0 collected, 1 in all", promo);
    ASSERT_NE(gift, std::string::npos) << "the first enemy always carries a gift of the first kind\n" << log;
    // Later enemies may carry gifts too, of either kind: the menu counts in every gift of the first
    // kind that the first level dropped.
    const auto won = log.find("Gameplay: level 1 won", gift);
    ASSERT_NE(won, std::string::npos) << log.substr(gift);
    const std::string ofKind0 = "of kind 0 collected, ", inAll = " in all\n";
    const auto count = log.rfind(ofKind0, won) + ofKind0.size();
    const auto last = log.find(inAll, count);
    const std::string collected = log.substr(count, last - count);
    EXPECT_NE(log.find("UIPresent 0: 0 / 100, " + collected + " new", won), std::string::npos)
        << "back at the menu the counter counts the " << collected << " new gift(s) in\n" << log.substr(gift);
    EXPECT_NE(ReadFile(logs / "analytics.jsonl").find("event_winter_started"), std::string::npos);

    std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(save);
    ASSERT_TRUE(store.has_value());
    const Json record = Json::parse(store->GetString("christmas_event"));
    EXPECT_EQ(record["start"].get<std::int64_t>() / 60, k27December2026 / 60);
    EXPECT_EQ(record["last_start"], 2026);
    EXPECT_EQ(record["showUI"], true);
    EXPECT_GE(record["collected_gifts"][0].get<int>(), 1) << record.dump();
}

}  // namespace
