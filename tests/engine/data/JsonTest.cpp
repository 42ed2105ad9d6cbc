// Text from outside is parsed with a cap on nesting and quoted short in messages, and a float field
// refuses what is not finite in 32 bits.
#include "engine/data/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/data/Fields.h"

namespace engine {
namespace {

// Wraps inner in depth pairs of square brackets: Nested(2, "1") gives [[1]].
std::string Nested(int depth, std::string_view inner = "") {
    return std::string(std::size_t(depth), '[') + std::string(inner) + std::string(std::size_t(depth), ']');
}

TEST(JsonTest, NestingPastTheCapIsRefusedBeforeAnyValueIsBuilt) {
    struct Case {
        const char* what;
        std::string text;
        bool reads;
    };
    // The case with brackets inside text also holds an escaped quote. A depth count that took it
    // for the end of the string would go on to count the brackets after it.
    const Case cases[] = {
        {"at the cap", Nested(kMaxJsonDepth), true},
        {"one past the cap", Nested(kMaxJsonDepth + 1), false},
        {"100,000 deep", Nested(100000), false},
        {"objects count as arrays do", std::string(200, '{') + std::string(200, '}'), false},
        {"brackets inside text do not count", "[\"" + Nested(1000) + "\\\"[[\"]", true},
        {"not JSON", "[1, 2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const Json json = ParseJson(c.text, &error);
        EXPECT_EQ(!json.is_discarded(), c.reads) << error;
        // The error is filled exactly when the read fails, so either one tells the outcome.
        EXPECT_EQ(error.empty(), c.reads) << error;
        // The message stays short even for the 200,000 characters of the deepest case.
        EXPECT_LT(error.size(), 250u);
    }
}

TEST(JsonTest, AValueIsQuotedByItsPrefix) {
    const Json deep = ParseJson(Nested(kMaxJsonDepth, "1"));
    const std::string quoted = QuoteJson(deep, 40);
    EXPECT_EQ(quoted, std::string(40, '[') + "...");
    EXPECT_EQ(QuoteJson(Json::parse(R"({"a": [1, "x"]})")), R"({"a":[1,"x"]})");
    // The limit includes the opening quote: 1 quote and 9 letters make 10 characters, then the
    // dots follow.
    EXPECT_EQ(QuoteJson(Json(std::string(5000, 'x')), 10), "\"xxxxxxxxx...");
}

// The defaults are not zero, so a field that was zeroed can be told from one left alone.
struct Tuning {
    float delay = 2.5f;
    Vector3 offset{1, 2, 3};
    double exact = 0.5;
    ENGINE_FIELDS(delay, offset, exact)
};

TEST(JsonTest, AFloatThatIsNotFiniteIn32BitsKeepsItsDefault) {
    struct Case {
        const char* what;
        Json value;
        const char* field;
    };
    // A 32-bit float ends near 3.4028e38, so 1e39 is finite as a double but not once narrowed.
    const Case cases[] = {
        {"1e39", 1e39, "delay"},
        {"1e300", 1e300, "delay"},
        {"-1e39", -1e39, "delay"},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), "delay"},
        {"infinity", std::numeric_limits<double>::infinity(), "delay"},
        {"in a vector", Json::array({0, 1e39, 0}), "offset"},
        {"infinity as a double", std::numeric_limits<double>::infinity(), "exact"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tuning tuning;
        std::string error;
        EXPECT_FALSE(FromJson(Json{{c.field, c.value}}, tuning, &error));
        EXPECT_NE(error.find(std::string(c.field) + ": "), std::string::npos) << error;
        EXPECT_EQ(tuning.delay, 2.5f);
        // One bad element refuses the whole vector: [0, 1e39, 0] must not leave (0, 2, 3) behind.
        EXPECT_EQ(tuning.offset, Vector3(1, 2, 3));
        EXPECT_EQ(tuning.exact, 0.5);
    }
    Tuning largest;
    // 3.4e38 is just inside the float range, and 1e300 fits the double field.
    EXPECT_TRUE(FromJson(Json{{"delay", 3.4e38}, {"exact", 1e300}}, largest));
    EXPECT_EQ(largest.delay, 3.4e38f);
    EXPECT_EQ(largest.exact, 1e300);
}

}  // namespace
}  // namespace engine
