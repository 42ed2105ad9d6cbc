/*
 * Tests how records that list their members with ENGINE_FIELDS are read from and written to JSON.
 * One table of cases pairs a JSON text with the expected result, a fragment of the error message
 * and a check on the record, and a single loop runs them against a fresh record each time. The
 * remaining tests cover broken text, key order and round trips, renamed and inherited fields, and
 * a record of two hundred fields. The rule they share is that a field which is missing or cannot
 * be read keeps the value it had, while the other fields are still read.
 */
#include "engine/data/Fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

// The numbers are what goes into the JSON, so Fast is written and read as 2, and its name is not
// accepted.
enum class Mode : int { Off = 0, Slow = 1, Fast = 2 };

// The write test builds one as {3, "gem"}, so the order of the two members matters. Inside a list,
// an empty object gives a Reward with these defaults.
struct Reward {
    int level = 1;
    std::string name = "coin";
    ENGINE_FIELDS(level, name)
};

// Declared out of alphabetical order, so that "declaration order" means something.
struct Profile {
    // Defaults such as 7, "rookie" and {1, 2} are not zero or empty, so a kept default can be told
    // from a field that was reset.
    int seed = 7;
    float speed = 1.5f;
    bool muted = false;
    std::string title = "rookie";
    Mode mode = Mode::Slow;
    std::vector<int> counts{1, 2};
    std::map<std::string, int> prices{{"gun", 10}};
    Reward reward;
    std::vector<Reward> rewards;
    Vector3 spawn{0, 0, 0};
    std::uint8_t lives = 3;
    std::uint64_t playTime = 0;
    // This list sets the JSON keys and the order in which they are written; the write test spells
    // out the same order.
    ENGINE_FIELDS(seed, speed, muted, title, mode, counts, prices, reward, rewards, spawn, lives, playTime)
};

struct ReadCase {
    const char* what;
    const char* json;
    bool ok;
    // Looked at for failing cases; a successful read must leave the message empty instead.
    const char* error;  // a fragment of the message when the read fails
    // Runs after failed reads too, because a failure must still leave the record in a known state.
    std::function<void(const Profile&)> check;
};

TEST(RecordTest, ReadsWhatItCanAndReportsTheRest) {
    // Captured by reference in the checks, so they compare with the real defaults and need no
    // change when a default does.
    const Profile d;  // the defaults
    // Plain fields and nested records fail one field at a time, but a list or map is taken whole
    // or not at all: [4, "x", 6] leaves counts at {1, 2}, not {4}. Numbers must fit the member:
    // 300 is above the 255 of lives, and 5000000000 is above the 2147483647 of seed. A vector may
    // be given short, so [1, 2] sets two parts of spawn and leaves the third at 0.
    const std::vector<ReadCase> cases = {
        {"empty object keeps every default", "{}", true, "",
         [&](const Profile& p) {
             EXPECT_EQ(p.seed, d.seed);
             EXPECT_EQ(p.counts, d.counts);
             EXPECT_EQ(p.prices, d.prices);
         }},
        {"missing keys keep their defaults", R"({"seed": 3})", true, "",
         [&](const Profile& p) {
             EXPECT_EQ(p.seed, 3);
             EXPECT_FLOAT_EQ(p.speed, d.speed);
             EXPECT_EQ(p.title, d.title);
         }},
        {"unknown keys are ignored", R"({"seed": 3, "colour": "red", "reward": {"shiny": true}})", true, "",
         [](const Profile& p) { EXPECT_EQ(p.seed, 3); }},
        {"wrong type fails that field and the rest still read", R"({"seed": "x", "speed": 2, "title": "ace"})", false,
         "seed: expected an integer, got \"x\"",
         [&](const Profile& p) {
             EXPECT_EQ(p.seed, d.seed);
             EXPECT_FLOAT_EQ(p.speed, 2);
             EXPECT_EQ(p.title, "ace");
         }},
        {"every failing field is named", R"({"seed": "x", "muted": 1})", false, "seed: expected an integer, got \"x\"; muted",
         [&](const Profile& p) { EXPECT_EQ(p.muted, d.muted); }},
        {"null is a wrong type, not a missing key", R"({"title": null})", false, "title: expected text, got null",
         [&](const Profile& p) { EXPECT_EQ(p.title, d.title); }},
        {"a whole number written as a float is an integer", R"({"seed": 4.0})", true, "",
         [](const Profile& p) { EXPECT_EQ(p.seed, 4); }},
        {"a fraction is not an integer", R"({"seed": 4.5})", false, "seed", [&](const Profile& p) { EXPECT_EQ(p.seed, d.seed); }},
        {"an integer too big for its field", R"({"lives": 300, "seed": 5000000000})", false, "lives: the integer 300 is out of range",
         [&](const Profile& p) {
             EXPECT_EQ(p.lives, d.lives);
             EXPECT_EQ(p.seed, d.seed);
         }},
        {"an unsigned field takes its whole range", R"({"playTime": 18446744073709551615})", true, "",
         [](const Profile& p) { EXPECT_EQ(p.playTime, 18446744073709551615ull); }},
        {"a negative value for an unsigned field", R"({"playTime": -1})", false, "playTime",
         [](const Profile& p) { EXPECT_EQ(p.playTime, 0u); }},
        {"nested records read field by field", R"({"reward": {"level": 5}})", true, "",
         [](const Profile& p) {
             EXPECT_EQ(p.reward.level, 5);
             EXPECT_EQ(p.reward.name, "coin");
         }},
        {"a nested failure names its path", R"({"reward": {"level": "high", "name": "gem"}})", false, "reward.level",
         [](const Profile& p) {
             EXPECT_EQ(p.reward.level, 1);
             EXPECT_EQ(p.reward.name, "gem");
         }},
        {"lists replace the default", R"({"counts": [4, 5, 6], "rewards": [{"level": 2}, {}]})", true, "",
         [](const Profile& p) {
             EXPECT_EQ(p.counts, (std::vector<int>{4, 5, 6}));
             ASSERT_EQ(p.rewards.size(), 2u);
             EXPECT_EQ(p.rewards[0].level, 2);
             EXPECT_EQ(p.rewards[1].name, "coin");
         }},
        {"an empty list is a list", R"({"counts": []})", true, "", [](const Profile& p) { EXPECT_TRUE(p.counts.empty()); }},
        {"a bad element fails the list, which keeps its default", R"({"counts": [4, "x", 6]})", false, "counts[1]",
         [&](const Profile& p) { EXPECT_EQ(p.counts, d.counts); }},
        {"a bad record in a list names its index", R"({"rewards": [{}, {"name": 3}]})", false, "rewards[1].name",
         [](const Profile& p) { EXPECT_TRUE(p.rewards.empty()); }},
        {"maps replace the default", R"({"prices": {"rifle": 30, "ammo": 2}})", true, "",
         [](const Profile& p) { EXPECT_EQ(p.prices, (std::map<std::string, int>{{"ammo", 2}, {"rifle", 30}})); }},
        {"a bad map value fails the map, which keeps its default", R"({"prices": {"rifle": 30, "ammo": "cheap"}})", false,
         "prices.ammo", [&](const Profile& p) { EXPECT_EQ(p.prices, d.prices); }},
        {"a list where a map belongs", R"({"prices": [1]})", false, "prices: expected an object",
         [&](const Profile& p) { EXPECT_EQ(p.prices, d.prices); }},
        {"enums are their integer values", R"({"mode": 2})", true, "", [](const Profile& p) { EXPECT_EQ(p.mode, Mode::Fast); }},
        {"an enum by name is a wrong type", R"({"mode": "Fast"})", false, "mode: expected an integer",
         [](const Profile& p) { EXPECT_EQ(p.mode, Mode::Slow); }},
        {"vectors take up to their size", R"({"spawn": [1, 2]})", true, "",
         [](const Profile& p) { EXPECT_EQ(p.spawn, Vector3(1, 2, 0)); }},
        {"a vector that is too long", R"({"spawn": [1, 2, 3, 4]})", false, "spawn",
         [](const Profile& p) { EXPECT_EQ(p.spawn, Vector3(0, 0, 0)); }},
        {"a record must be an object", "[1, 2]", false, "expected an object", [](const Profile&) {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record for each case, so no value carries over from the case before.
        Profile p;
        std::string error;
        EXPECT_EQ(FromJson(Json::parse(c.json), p, &error), c.ok) << error;
        if (c.ok) EXPECT_EQ(error, "");
        else EXPECT_NE(error.find(c.error), std::string::npos) << error;
        c.check(p);
    }
}

TEST(RecordTest, TextThatIsNotJsonFails) {
    Profile p;
    std::string error;
    // The closing brace is missing. The text holds a readable "seed" before it breaks off, but
    // seed stays 7: nothing is applied unless the whole text parses.
    EXPECT_FALSE(FromJsonText("{\"seed\": 3", p, &error));
    EXPECT_EQ(p.seed, 7);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(FromJsonText(R"({"seed": 3})", p, &error));
    EXPECT_EQ(p.seed, 3);
}

TEST(RecordTest, WritesInDeclarationOrderAndReadsBack) {
    Profile p;
    p.seed = 42;
    p.mode = Mode::Fast;
    // Given as b, a on purpose. The map sorts its own keys; declaration order applies to the
    // fields of a record.
    p.prices = {{"b", 2}, {"a", 1}};
    p.rewards = {{3, "gem"}};
    p.spawn = {1, 2, 3};
    const Json j = ToJson(p);

    // Collects the keys as the object lists them, so the order is tested and not just which keys
    // exist.
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"seed", "speed", "muted", "title", "mode", "counts", "prices", "reward", "rewards",
                                              "spawn", "lives", "playTime"}));
    EXPECT_EQ(j["mode"], 2);
    EXPECT_EQ(j["spawn"], Json::parse("[1.0, 2.0, 3.0]"));
    EXPECT_EQ(j["reward"].dump(), R"({"level":1,"name":"coin"})");

    Profile back;
    // p still has the default counts, so a new Profile would match it even if counts were never
    // read. Clearing them first makes the comparison prove the read.
    back.counts.clear();
    ASSERT_TRUE(FromJson(j, back));
    EXPECT_EQ(ToJson(back), j);
    EXPECT_EQ(ToJsonText(back), j.dump());
}

// A member whose JSON name is a keyword or is taken, and a derived record with fields of its own.
struct Filter {
    // The word "not" is an operator in C++ and cannot name a member, so the member and its JSON
    // key have to differ.
    bool not_ = false;
    int type = 0;
    // A pair in brackets gives the JSON key first and the member second. Once renamed, the
    // member's own name is no longer a key.
    ENGINE_FIELDS(("not", not_), ("filterType", type))
};
struct NamedFilter : Filter {
    std::string name;
    // The fields of the base come before those listed here, and they sit in the same JSON object,
    // not in a nested one.
    ENGINE_FIELDS_BASE(Filter, name)
};

TEST(RecordTest, RenamedFieldsAndBaseFieldsKeepTheirKeys) {
    NamedFilter f;
    std::string error;
    // The "type" entry is an unknown key and is ignored; if it were matched to the member, type
    // would be 9 instead of 4.
    ASSERT_TRUE(FromJsonText(R"({"not": true, "filterType": 4, "name": "x", "type": 9})", f, &error)) << error;
    EXPECT_TRUE(f.not_);
    EXPECT_EQ(f.type, 4);  // "type" is not a key of the record
    EXPECT_EQ(f.name, "x");
    EXPECT_EQ(ToJson(f).dump(), R"({"not":true,"filterType":4,"name":"x"})");
}

// ---- a record with a couple of hundred fields ----

#define REC_NAMES10(p) p##0, p##1, p##2, p##3, p##4, p##5, p##6, p##7, p##8, p##9
// Builds names by pasting one digit at each level: with a, the first part becomes REC_NAMES10(a0),
// which gives a00 to a09.
#define REC_NAMES100(p) \
    REC_NAMES10(p##0), REC_NAMES10(p##1), REC_NAMES10(p##2), REC_NAMES10(p##3), REC_NAMES10(p##4), \
    REC_NAMES10(p##5), REC_NAMES10(p##6), REC_NAMES10(p##7), REC_NAMES10(p##8), REC_NAMES10(p##9)
#define REC_NAMES200 REC_NAMES100(a), REC_NAMES100(b)

struct Wide {
    // The macro expands to a comma-separated list, so this one line declares two hundred ints.
    // They have no default values, which is why the test creates the record with braces to zero
    // them.
    int REC_NAMES200;  // a00 .. a99, b00 .. b99
    ENGINE_FIELDS(REC_NAMES200)
};

// Must give the same names as the macros. For 157 the letter is 'a' + 1, then 15 % 10 = 5 and 7,
// which makes "b57". Valid for 0 to 199 here.
std::string WideName(int i) { return std::string(1, char('a' + i / 100)) + char('0' + i / 10 % 10) + char('0' + i % 10); }

// A visitor for VisitFields, called with the key and value of each field in turn. It takes ints
// because Wide has no other kind of field.
struct Collect {
    std::vector<std::pair<std::string, int>> seen;
    void operator()(const char* name, const int& v) { seen.emplace_back(name, v); }
};

TEST(RecordTest, TwoHundredFieldsReadAndWriteInOrder) {
    Json j = Json::object();
    for (int i = 0; i < 200; ++i) j[WideName(i)] = i * 3;
    j.erase("b57");  // missing: keeps its default

    Wide w{};
    // Set to a value that the JSON never holds and that zeroing does not give, so a kept value can
    // be told from a reset one.
    w.b57 = -1;
    std::string error;
    ASSERT_TRUE(FromJson(j, w, &error)) << error;
    Collect collect;
    w.VisitFields(collect);
    // Stops here on a wrong count, because the loop below indexes up to 199.
    ASSERT_EQ(collect.seen.size(), 200u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(collect.seen[i].first, WideName(i));
        // Values are three times the index, so a field that got its neighbour's value is noticed:
        // a01 must be 3 and b99 must be 597.
        EXPECT_EQ(collect.seen[i].second, WideName(i) == "b57" ? -1 : i * 3) << WideName(i);
    }

    const Json out = ToJson(w);
    ASSERT_EQ(out.size(), 200u);
    int i = 0;
    for (const auto& item : out.items()) {
        EXPECT_EQ(item.key(), WideName(i));
        ++i;
    }
    EXPECT_EQ(out["a00"], 0);
    EXPECT_EQ(out["b99"], 199 * 3);

    // The last field still reports by name.
    EXPECT_FALSE(FromJson(Json::parse(R"({"b99": "x"})"), w, &error));
    EXPECT_NE(error.find("b99"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
