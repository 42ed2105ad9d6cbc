// The heavy configuration: the built-in texts, broken texts and their fallbacks, and the
// once-per-process guard.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/Config.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"

namespace {

using Rows = std::vector<std::vector<int>>;
using Tables = std::vector<Rows>;

// The copy keeps the set's own order, so comparing the result checks order as well as content.
std::vector<std::string> Names(const Config::PatternSet& set) { return {set.begin(), set.end()}; }

TEST(Config, LoadsTheBuiltInTexts) {
    Config config;
    // A default-made record carries the built-in texts, so no delivery is needed.
    config.LoadFrom(VorlixKitGameConfig{});
    EXPECT_TRUE(config.loaded);

    const std::vector<std::string> pool = Names(config.randomizerPatterns);
    ASSERT_EQ(pool.size(), 130u);
    EXPECT_EQ(pool.front(), "p_1000_1");
    EXPECT_EQ(pool.back(), "p_9_5");
    EXPECT_TRUE(config.randomizerPatterns.Contains("p_4000_18"));

    ASSERT_TRUE(config.newPatterns.has_value());
    EXPECT_EQ(config.newPatterns->patterns.size(), 59u);
    EXPECT_EQ(config.newPatterns->patterns.front(), "p_3027_1");
    EXPECT_EQ(config.newPatterns->patterns.back(), "p_8000_7");
    EXPECT_EQ(config.newPatterns->level_requirement, 36);
    EXPECT_EQ(config.newPatterns->cooldown, 3);
    // The cooldown steps stay as text in the record, unlike the tables below, which are parsed
    // into numbers.
    EXPECT_EQ(config.newPatterns->cooldown_per_level, "[[50,3],[100,4],[200,5]]");

    EXPECT_EQ(config.firstContractsArray, (Tables{{{0, 20, -1, 0}, {2, 5, -1, 1}, {5, 25, -1, 2}}}));
    ASSERT_EQ(config.contractTypeConfigArray.size(), 12u);
    // Rows differ in length, seven numbers here and five in the last, so a reader must check a
    // row's size before it indexes.
    EXPECT_EQ(config.contractTypeConfigArray.front(), (std::vector<int>{0, 25, 75, 200, 1, 50, 100}));
    EXPECT_EQ(config.contractTypeConfigArray.back(), (std::vector<int>{11, 500, 1000, 2000, 1}));
}

TEST(Config, BrokenTextsFallBack) {
    VorlixKitGameConfig remote;
    // Names are split at commas, trimmed of spaces and tabs, dropped when empty and kept once, in
    // order of first appearance. The second p_a and the blank parts leave no trace.
    remote.newlg_general_patterns = " p_a ,p_b,,\tp_a , ,p_c,";
    remote.newlg_new_patterns = "patterns: p_1";
    // One closing bracket is missing, so the parse fails and the two default tables below take its
    // place.
    remote.contract_first_missions = "[[[0,1]]";
    remote.contract_type_config = "not json";
    engine::LogCapture log;
    Config config;
    config.LoadFrom(remote);

    EXPECT_EQ(Names(config.randomizerPatterns), (std::vector<std::string>{"p_a", "p_b", "p_c"}));
    EXPECT_FALSE(config.newPatterns.has_value());
    EXPECT_EQ(config.firstContractsArray,
              (Tables{{{0, 10, -1}, {1, 10, -1}, {2, 10, -1}}, {{3, 10, -1}, {4, 10, -1}, {5, 10, -1}}}));
    EXPECT_EQ(config.contractTypeConfigArray,
              (Rows{{0, 20, 40, 0}, {1, 1, 3, 0}, {2, 5, 10, 0}, {3, 10, 20, 0}, {4, 2, 5, 10}, {5, 3, 8, 0}}));
    EXPECT_TRUE(log.Contains("Failed To parse not json", engine::LogLevel::Warning));

    // A record of the wrong shape is no record either.
    remote.newlg_new_patterns = R"({"patterns": "p_1", "cooldown": 2})";
    // A fresh instance is needed, since one that has loaded ignores a second LoadFrom.
    Config wrongShape;
    wrongShape.LoadFrom(remote);
    EXPECT_FALSE(wrongShape.newPatterns.has_value());
}

TEST(Config, LoadsOncePerInstanceAndOncePerProcess) {
    Config config;
    config.LoadFrom(VorlixKitGameConfig{});
    VorlixKitGameConfig later;
    later.newlg_general_patterns = "p_z";
    later.contract_type_config = "[[9]]";
    // Had this call counted, the pool would hold one name and the table one row.
    config.LoadFrom(later);
    EXPECT_EQ(config.randomizerPatterns.size(), 130u);
    EXPECT_EQ(config.contractTypeConfigArray.size(), 12u);

    // Var::heavyConfig, as the loading screen does it: on a worker, while records are delivered.
    // It reads one whole record: the pool and the tables come from the same delivery.
    VorlixKitGameConfig delivered;
    delivered.newlg_general_patterns = "p_1, p_2";
    // One of the two records is in place before the worker starts, so whichever moment it reads
    // at, it finds one of them.
    VorlixKit::SetGameConfig(delivered);
    std::thread worker([] { Config::Load(); });
    for (int i = 0; i < 200; ++i) VorlixKit::SetGameConfig(i % 2 ? later : delivered);
    // The worker writes the shared configuration, so the main thread reads it after the join.
    worker.join();
    ASSERT_TRUE(Var::heavyConfig.loaded);
    const std::vector<std::string> pool = Names(Var::heavyConfig.randomizerPatterns);
    // The name p_z goes with the single row 9, and the other record with the twelve built-in rows.
    // A mix would mean that the load read two deliveries.
    if (pool == std::vector<std::string>{"p_z"}) EXPECT_EQ(Var::heavyConfig.contractTypeConfigArray, (Rows{{9}}));
    else EXPECT_EQ(Var::heavyConfig.contractTypeConfigArray.size(), 12u);

    VorlixKit::SetGameConfig(VorlixKitGameConfig{});
    Config::Load();
    // The pool stays what the worker loaded, although the current record now has the 130 built-in
    // names.
    EXPECT_EQ(Names(Var::heavyConfig.randomizerPatterns), pool);
    // The record is shared by the whole process, so the defaults are put back for later tests.
    VorlixKit::SetGameConfig(VorlixKitGameConfig{});
}

TEST(Config, ASnapshotOutlivesANewerDelivery) {
    VorlixKitGameConfig first;
    first.shop_cooldown = 9;
    VorlixKit::SetGameConfig(first);
    const auto snapshot = VorlixKit::GameConfigSnapshot();
    VorlixKit::SetGameConfig(VorlixKitGameConfig{});
    // The snapshot still holds 9 after the replacement, while both ways of asking anew give the
    // default of 4.
    EXPECT_EQ(snapshot->shop_cooldown, 9);
    EXPECT_EQ(VorlixKit::gameConfig().shop_cooldown, 4);
    EXPECT_EQ(VorlixKit::GameConfigSnapshot()->shop_cooldown, 4);
}

}  // namespace
