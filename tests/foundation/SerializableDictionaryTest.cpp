// The ordered keyed map and its stored form { "m_keys": [...], "m_values": [...] }.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "foundation/SerializableDictionary.h"
#include "foundation/SerializableDictionaryFields.h"

namespace {

// Fills SerializableDictionary maps, alone and as fields of a record, and checks their order,
// their printed text and their trip through engine::ToJsonText and FromJsonText. An enum key has
// two forms: ToString prints its name from EnumName, while the stored text holds its number. Keys
// and values are stored as two lists matched by position, so a map is replaced only when both are
// present and equally long.
enum class Category { Default = 0, Rare = 1, Boss = 2, Drone = 3 };
// The value is used directly as an index, so the enumerators must run from 0 without gaps and the
// names must stand in the same order.
constexpr std::string_view EnumName(Category c) {
    constexpr std::array<std::string_view, 4> names{"Default", "Rare", "Boss", "Drone"};
    return names[std::size_t(c)];
}

struct Tally {
    int total = 0;
    SerializableDictionary<Category, int> kills;
    SerializableDictionary<std::string, int> hittables;
    // The first test compares the stored text exactly, with the fields in this order; moving one
    // changes the text it must expect.
    ENGINE_FIELDS(total, kills, hittables)
};

}  // namespace

TEST(SerializableDictionary, KeepsFirstInsertionOrderThroughWritesAndStorage) {
    Tally tally;
    tally.kills.Set(Category::Boss, 2);
    tally.kills.Set(Category::Default, 5);
    tally.kills.IncrementInt(Category::Rare);  // new key: added with 0, then 1
    tally.kills.Set(Category::Boss, 3);       // rewriting keeps the place
    tally.hittables.IncrementInt("barrel");
    tally.hittables.IncrementInt("barrel");

    EXPECT_EQ(tally.kills.ToString(), "Boss=3;Default=5;Rare=1");
    const std::string text = engine::ToJsonText(tally);
    EXPECT_EQ(text, R"({"total":0,"kills":{"m_keys":[2,0,1],"m_values":[3,5,1]},"hittables":{"m_keys":["barrel"],"m_values":[2]}})");

    Tally read;
    ASSERT_TRUE(engine::FromJsonText(text, read));
    EXPECT_EQ(read.kills.ToString(), "Boss=3;Default=5;Rare=1");
    EXPECT_EQ(read.hittables.GetOrDefault("barrel"), 2);
    EXPECT_EQ(engine::ToJsonText(read), text);
}

TEST(SerializableDictionary, UnequalOrMissingArraysLeaveTheMapAsItWas) {
    const char* stored[] = {
        R"({"kills": {"m_keys": [0, 1, 2], "m_values": [4, 5]}})",
        R"({"kills": {"m_keys": [0, 1]}})",
        R"({"kills": {}})",
    };
    for (const char* text : stored) {
        Tally fresh;
        engine::LogCapture log;
        // The read as a whole still succeeds: uneven lists cost one warning and leave only that
        // map alone.
        EXPECT_TRUE(engine::FromJsonText(text, fresh)) << text;
        EXPECT_EQ(fresh.kills.Count(), 0) << text;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << text;

        // Starting from a filled map tells "left as it was" apart from "emptied", which the fresh
        // record above cannot do.
        Tally kept;
        kept.kills.Set(Category::Drone, 9);
        ASSERT_TRUE(engine::FromJsonText(text, kept));
        EXPECT_EQ(kept.kills.ToString(), "Drone=9") << text;
    }
    // Equal arrays replace what was there.
    Tally replaced;
    replaced.kills.Set(Category::Drone, 9);
    ASSERT_TRUE(engine::FromJsonText(R"({"kills": {"m_keys": [1], "m_values": [4]}})", replaced));
    EXPECT_EQ(replaced.kills.ToString(), "Rare=4");
}

TEST(SerializableDictionary, WrongElementTypesFailTheRead) {
    Tally tally;
    std::string error;
    // Stored enum keys are numbers, so the name that ToString prints is refused. Unlike uneven
    // lists, a wrong element type fails the whole read, and the error gives the path down to the
    // element.
    EXPECT_FALSE(engine::FromJsonText(R"({"kills": {"m_keys": ["Boss"], "m_values": [1]}})", tally, &error));
    EXPECT_NE(error.find("kills.m_keys[0]"), std::string::npos) << error;
    EXPECT_FALSE(engine::FromJsonText(R"({"kills": [1, 2]})", tally));
}

TEST(SerializableDictionary, AdditionsForOtherValueKinds) {
    SerializableDictionary<Category, bool> gizmos;
    gizmos.IncrementInt(Category::Boss);  // not an int map: nothing happens
    EXPECT_EQ(gizmos.Count(), 0);
    EXPECT_FALSE(gizmos.GetOrDefault(Category::Boss));

    SerializableDictionary<int, engine::Vector3> offsets{{3, {1, 2, 3}}};
    EXPECT_EQ(offsets.GetOrDefault(4), engine::Vectors::Zero);
    EXPECT_EQ(offsets.ToString(), "3=(1.00, 2.00, 3.00)");

    SerializableDictionary<Category, float> speeds{{Category::Rare, 0.5f}, {Category::Default, 2.0f}};
    EXPECT_EQ(speeds.ToString(), "Rare=0.5;Default=2");
    EXPECT_EQ((SerializableDictionary<int, int>().ToString()), "");
    // Add refuses a key that is present, where Set would rewrite it; At refuses an absent one,
    // where GetOrDefault returns a zero value.
    EXPECT_THROW(speeds.Add(Category::Rare, 1.0f), std::invalid_argument);
    EXPECT_THROW(speeds.At(Category::Boss), std::out_of_range);
}
