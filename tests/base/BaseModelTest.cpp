// The base's model: the room shown on entry, the clamped price, lock and bonus lookups, the bonus
// totals the rest of the game reads, the stored record's exact shape, and the faults the tower
// survives (an empty table, a room without a template, a record that does not read).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "base/BaseFixture.h"
#include "engine/data/Fields.h"

namespace {

using basetest::BaseFixture;
using B = Base;
using Bonus = RoomBonusType;

// Fills only the built flags, one item per entry. The type stays at its default, so a test that
// cares about types sets them afterwards. An empty list makes a room without items, which the
// bonus totals treat as complete.
B::RoomData Record(bool opened, std::vector<bool> built) {
    B::RoomData r;
    r.opened = opened;
    for (bool b : built) r.itemsData.push_back({0, b, 0});
    return r;
}

TEST(BaseFocusTest, EntryFocusTable) {
    // Three room states are enough for the table: closed and unbuilt, open and finished, and open
    // with one item left. The last one is work for hammers but not for keys.
    const B::RoomData fresh = Record(false, {false, false}), done = Record(true, {true, true}),
                      openUnbuilt = Record(true, {true, false});
    // The towers hold pointers to the records above, so one record can stand for several rooms.
    // The records must outlive the vectors.
    const std::vector<const B::RoomData*> newTower(10, &fresh);
    const std::vector<const B::RoomData*> firstDone = {&done, &fresh, &fresh, &fresh, &fresh,
                                                       &fresh, &fresh, &fresh, &fresh, &fresh};
    // Index 2 is the first unbuilt room and index 3 the first closed one, so the hammer rule and
    // the key rule give different answers here. The stored 7 matches neither, which exposes a rule
    // that falls back to the stored room.
    const std::vector<const B::RoomData*> threeOpen = {&done, &done, &openUnbuilt, &fresh, &fresh,
                                                       &fresh, &fresh, &fresh, &fresh, &fresh};
    const std::vector<const B::RoomData*> allDone(10, &done);
    struct Case {
        const char* what;
        const std::vector<const B::RoomData*>* tower;
        int stored, hammers, keys;
        bool adHammers, adKeys;
        int shown;
    } cases[] = {
        {"a new player with hammers", &newTower, 0, 5, 0, false, false, 0},
        {"a new player with keys", &newTower, 0, 0, 5, false, false, 0},
        {"a new player with nothing", &newTower, 0, 0, 0, false, false, 0},
        {"nothing in hand: a stored 12 is clamped", &newTower, 12, 0, 0, false, false, 9},
        {"nothing in hand: a stored -3 is clamped", &newTower, -3, 0, 0, false, false, 0},
        {"hammers: the lowest unbuilt room, even a locked one", &firstDone, 7, 3, 0, false, false, 1},
        {"hammers before keys", &threeOpen, 7, 3, 3, false, false, 2},
        {"keys: the lowest closed room", &threeOpen, 7, 0, 3, false, false, 3},
        {"a hammer advert: the buildable rule", &threeOpen, 7, 0, 0, true, true, 2},
        {"a key advert: the locked rule", &threeOpen, 7, 0, 0, false, true, 3},
        {"keys and every room open: unchanged", &allDone, 5, 0, 3, false, false, 5},
        {"hammers and every item built: unchanged", &allDone, 12, 3, 0, false, false, 9},
    };
    // With both adverts on offer the hammer rule wins, as it does when both are in hand: threeOpen
    // gives 2, and only the key advert alone gives 3.
    for (const Case& c : cases)
        EXPECT_EQ(B::ChooseFocus(*c.tower, c.stored, c.hammers, c.keys, c.adHammers, c.adKeys), c.shown) << c.what;
}

TEST(BaseConfigTest, LookupsClampIntoTheBuiltInTables) {
    const B::Config config = B::ReadConfig(VorlixKitGameConfig{});
    ASSERT_EQ(config.rooms.size(), 10u);
    EXPECT_EQ(config.rooms.front(), B::RoomType::Quenbolt);
    EXPECT_EQ(config.rooms.back(), B::RoomType::Basement);
    // The row comes from the tower index and the column from the item index, each held to its last
    // entry on its own. The built-in table has five rows, so index 12 reads row 4.
    EXPECT_EQ(B::PriceAt(config, 0, 0), 1);
    EXPECT_EQ(B::PriceAt(config, 0, 11), 10) << "item 11 takes the last price of its row";
    EXPECT_EQ(B::PriceAt(config, 12, 0), 15) << "tower index 12 takes the last row";
    EXPECT_EQ(B::PriceAt(config, 12, 11), 20);
    EXPECT_EQ(B::LockCountAt(config, 12), 9);
    EXPECT_EQ(B::LockCountAt(config, 0), 1);
    EXPECT_EQ(B::LockCountAt(config, 2), 6);
    // Bonus rows wrap round where prices and lock counts stop at the end. With six built-in rows,
    // 12 gives row 0 and 9 gives row 3, the same bonus as index 3. Clamping would give 9 and 12
    // the same row.
    EXPECT_EQ(B::BonusAt(config, 12), (B::RoomBonusData{Bonus::CASH_FROM_BOSSES, 100}));
    EXPECT_EQ(B::BonusAt(config, 3), (B::RoomBonusData{Bonus::GEMS_IN_KIOSKS, 5}));
    EXPECT_EQ(B::BonusAt(config, 9), (B::RoomBonusData{Bonus::GEMS_IN_KIOSKS, 5}));
    // One row of eight rewards, as many as the currency items that Room::ValidateItems asks of a
    // room.
    ASSERT_EQ(config.itemRewards.size(), 1u);
    EXPECT_EQ(config.itemRewards[0].size(), 8u);
    EXPECT_EQ(config.itemRewards[0][1], (B::ItemReward{B::RewardType::Currency, B::CurrencyType::Gems, 20}));
}

TEST(BaseConfigTest, BonusRowsOfOtherLengthsAreSkippedAndBadTablesFallBack) {
    VorlixKitGameConfig remote;
    // A row must be a pair of type and amount. [5] is dropped without costing the table its good
    // row, and that single row then answers for every index, since any index wraps to 0.
    remote.room_bonus_config = "[[7, 30], [5]]";
    const B::Config oneRow = B::ReadConfig(remote);
    ASSERT_EQ(oneRow.roomBonuses.size(), 1u);
    for (int index : {0, 1, 5, 12})
        EXPECT_EQ(B::BonusAt(oneRow, index), (B::RoomBonusData{Bonus::CHANCE_FOR_DOUBLE_DAMAGE, 30})) << index;

    struct Case {
        const char* what;
        // A pointer to member lets each case spoil one setting of a fresh configuration while the
        // others keep their defaults.
        std::string VorlixKitGameConfig::*key;
        const char* text;
        const char* logged;  // an error naming the way out; null for none
    } cases[] = {
        {"an unreadable bonus table reads the built-in one", &VorlixKitGameConfig::room_bonus_config, "[[0,", nullptr},
        {"an empty price table is replaced by the built-in one", &VorlixKitGameConfig::room_build_prices, "[]",
         "room_build_prices holds no prices"},
        {"an unreadable price table too", &VorlixKitGameConfig::room_build_prices, "nonsense", "room_build_prices"},
        {"an empty tower is kept empty", &VorlixKitGameConfig::room_config, "[]", "room_config names no rooms"},
    };
    for (const Case& c : cases) {
        VorlixKitGameConfig bad;
        bad.*c.key = c.text;
        // The capture has to exist before ReadConfig runs, because the errors are logged during
        // the read.
        engine::LogCapture log;
        const B::Config config = B::ReadConfig(bad);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error)) << c.what << "\n" << log.Text();
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << c.what;
        }
        // Checked after every case, so a bad table must be replaced and must also leave the other
        // tables alone. Even the empty tower keeps its six bonus rows and five price rows.
        EXPECT_EQ(config.roomBonuses.size(), 6u) << c.what;
        EXPECT_EQ(config.buildPrices.size(), 5u) << c.what;
        EXPECT_EQ(B::PriceAt(config, 3, 6), 25) << c.what;
    }
}

TEST(BaseRecordTest, TheStoredExampleReadsAndWritesBackUnchanged) {
    const std::string example =
        R"({"roomsData":[{"type":8,"opened":true,"locksOpened":[0],"itemsData":[{"progress":1,"built":true,"commonRewardIndex":0},)"
        R"({"progress":3,"built":false,"commonRewardIndex":0}],"selectedItem":-1}],"focusedRoomIndex":0,"gyroEnabled":false})";
    B::Data data;
    std::string error;
    ASSERT_TRUE(engine::FromJsonText(example, data, &error)) << error;
    ASSERT_EQ(data.roomsData.size(), 1u);
    EXPECT_EQ(data.roomsData[0].type, B::RoomType::Quenbolt);
    EXPECT_EQ(data.roomsData[0].itemsData[1].progress, 3);
    // The comparison is on text, so renaming, reordering or adding a field in the record fails
    // here even if old records still load.
    EXPECT_EQ(engine::ToJsonText(data), example);
    B::Data fresh;
    // Absent keys leave the members at their defaults, yet writing puts out all three keys.
    ASSERT_TRUE(engine::FromJsonText("{}", fresh));
    EXPECT_EQ(engine::ToJsonText(fresh), R"({"roomsData":[],"focusedRoomIndex":0,"gyroEnabled":false})");
}

// ---- the base object ----

TEST_F(BaseFixture, TotalsAreZeroBeforeTheFirstEntryAndTheWorldOpensFromOne) {
    Base& base = MakeBase([](VorlixKitGameConfig& c) {
        c.room_config = "[8, 4, 3]";
        c.room_bonus_config = "[[9, 1], [0, 100], [9, 1]]";
    });
    // Nothing has entered or initialized the base, so there are no records to count, although the
    // configuration already grants bonuses.
    for (int t = 0; t <= 9; ++t) EXPECT_EQ(base.GetTotalBonusForRoomCompletitions(Bonus(t)), 0) << "type " << t;
    EXPECT_FALSE(Var::IsWorldUnlocked());

    // Each record's items all built: Quenbolt (index 0) and Ninja (index 2) carry UNLOCK_NEW_WORLD.
    base.data.roomsData = {Record(true, {true, true}), Record(false, {true, false}), Record(false, {})};
    // The records follow the order of room_config, 8, 4, 3, so that each one meets the bonus row
    // of its own index.
    base.data.roomsData[0].type = B::RoomType::Quenbolt;
    base.data.roomsData[1].type = B::RoomType::PUBG;
    base.data.roomsData[2].type = B::RoomType::Ninja;
    // Quenbolt adds 1 with both items built and Ninja adds 1 because no item of it is unbuilt. The
    // opened flag plays no part.
    EXPECT_EQ(base.GetTotalBonusForRoomCompletitions(Bonus::UNLOCK_NEW_WORLD), 2) << "a record without items counts, closed or not";
    EXPECT_EQ(base.GetTotalBonusForRoomCompletitions(Bonus::CASH_FROM_BOSSES), 0) << "PUBG's items are not all built";
    EXPECT_TRUE(Var::IsWorldUnlocked()) << "a total of 2 unlocks the world too";
    // One unbuilt item takes Ninja out of the sum, 2 to 1. The change is made in memory without a
    // save, so totals are worked out from the live records at each call.
    base.data.roomsData[2].itemsData.push_back({0, false, 0});
    EXPECT_EQ(base.GetTotalBonusForRoomCompletitions(Bonus::UNLOCK_NEW_WORLD), 1);
    EXPECT_TRUE(Var::IsWorldUnlocked());
    base.data.roomsData[0].itemsData[0].built = false;
    EXPECT_FALSE(Var::IsWorldUnlocked());
}

TEST_F(BaseFixture, TheDefaultTowerStandsRoomsThirteenApartOverTheBasement) {
    Base& base = MakeBase();
    // Set before Initialize, which puts up the walls.
    base.addWallToBasement = true;
    base.Initialize();
    base.Initialize();  // once per load
    ASSERT_EQ(base.rooms.size(), 10u);
    // The basement is last in the list but stands below the tower, so the 13 spacing covers
    // indices 0 to 8 only.
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(base.rooms[std::size_t(i)], nullptr) << i;
        EXPECT_FLOAT_EQ(base.rooms[std::size_t(i)]->GetTransform().LocalPosition().y, 13.0f * float(i)) << i;
    }
    EXPECT_EQ(base.rooms[0]->type, B::RoomType::Quenbolt);
    EXPECT_EQ(base.rooms[9]->type, B::RoomType::Basement);
    EXPECT_FLOAT_EQ(base.rooms[9]->GetTransform().LocalPosition().y, -21.5f);
    std::vector<float> walls, roofs;
    for (int i = 0; i < base.GetTransform().ChildCount(); ++i) {
        const engine::GameObject& child = base.GetTransform().GetChild(i)->GetGameObject();
        if (child.Name() == "Wall") walls.push_back(child.GetTransform().LocalPosition().y);
        if (child.Name() == "Roof") roofs.push_back(child.GetTransform().LocalPosition().y);
    }
    // Children are read in order, so this pins the order of creation as well as the heights: eight
    // joints between nine rooms, 13 to 104, then -5 between basement and first room, then 117,
    // which is 9 times 13, where the roof stands too.
    EXPECT_EQ(walls, (std::vector<float>{13, 26, 39, 52, 65, 78, 91, 104, -5, 117}));
    EXPECT_EQ(roofs, (std::vector<float>{117}));
    // A new player's records, one per room in tower order, nothing opened.
    const Base::Data stored = Stored();
    // The test never calls Save, so the new records reached the store during setup.
    ASSERT_EQ(stored.roomsData.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(stored.roomsData[i].type, base.config.rooms[i]);
        EXPECT_FALSE(stored.roomsData[i].opened);
    }
    EXPECT_FALSE(base.HasAnythingUnlocked());
}

TEST_F(BaseFixture, ARoomWithoutATemplateIsLeftOutAndAnEmptyTowerEntersSafely) {
    {
        Base& base = MakeBase([](VorlixKitGameConfig& c) { c.room_config = "[8, 0, 4]"; });
        engine::LogCapture log;
        base.Enter();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.Text();
        EXPECT_TRUE(log.Contains("no room template of type 0")) << log.Text();
        // The missing room keeps a null slot, so indices still match the configuration and users
        // of the list must check for null. Height counts only the rooms that stand: index 2 sits
        // at 13, not 26.
        ASSERT_EQ(base.rooms.size(), 3u);
        EXPECT_EQ(base.rooms[1], nullptr);
        ASSERT_NE(base.rooms[2], nullptr);
        EXPECT_FLOAT_EQ(base.rooms[2]->GetTransform().LocalPosition().y, 13.0f) << "the tower closes the gap";
        base.Exit();
        // Destroyed at once so that two bases never stand together. The reference dangles from
        // here, and the block ends its scope.
        engine::DestroyImmediate(&base.GetGameObject());
    }
    Base& empty = MakeBase([](VorlixKitGameConfig& c) { c.room_config = "not a list"; });
    empty.Enter();
    EXPECT_TRUE(empty.rooms.empty());
    // With no rooms there is no last index to clamp to, and the focus must still come out as 0
    // rather than -1.
    EXPECT_EQ(empty.data.focusedRoomIndex, 0);
    EXPECT_EQ(empty.GetTotalBonusForRoomCompletitions(Bonus::CASH_FROM_BOSSES), 0);
    empty.Exit();
}

TEST_F(BaseFixture, AnUnreadableRecordIsKeptAsideAndTheBaseStartsFresh) {
    // Stored before MakeBase, since the base reads its record on waking. The type is text where a
    // number is expected, so the JSON parses but the record does not.
    engine::Engine::Store().SetString(std::string(Base::DATA_KEY), "{\"roomsData\":[{\"type\":\"eight\"}]}");
    engine::LogCapture log;
    Base& base = MakeBase();
    EXPECT_TRUE(base.data.roomsData.empty());
    EXPECT_TRUE(log.Contains("BASE_DATA_KEY_unreadable", engine::LogLevel::Warning)) << log.Text();
    EXPECT_EQ(engine::Engine::Store().GetString("BASE_DATA_KEY_unreadable"), "{\"roomsData\":[{\"type\":\"eight\"}]}");
    // Saving overwrites the main key with an empty record, which leaves the copy under the other
    // key as the only trace of the old text.
    base.Save();
    EXPECT_EQ(Stored().roomsData.size(), 0u);
}

}  // namespace
