// The readers of remote number texts: separated lists and one-, two- and three-level JSON arrays.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/JsonWrap.h"
#include "foundation/Utilities.h"

using engine::LogCapture;
using engine::LogLevel;
using QuixUtils::JsonWrap;
using QuixUtils::JsonWrap2;
using QuixUtils::JsonWrap3;

// Feeds texts to Utilities::Split and to the JsonWrap readers, and compares the values and, for
// the wrappers, the number of warnings. Bad input is reported in two ways: Split throws into its
// caller, while the wrappers log and return the fallback's values. In the nested wrappers a
// failure inside a row is logged at the inner level and again at the level that holds it, so the
// warning counts grow with the depth.
TEST(Split, ReadsWellFormedLists) {
    struct Case { const char* text; char separator; std::vector<int> expected; };
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int,
    // so negating that literal would give a wider type.
    const Case cases[] = {
        {"250,500,1000", ',', {250, 500, 1000}},
        {"12.5", '.', {12, 5}},                      // a month.day date
        {" 1, -2 ,+3\t", ',', {1, -2, 3}},           // blanks around a piece and signs
        {"2147483647,-2147483648", ',', {2147483647, -2147483647 - 1}},
        {"7", ',', {7}},
    };
    for (const Case& c : cases) EXPECT_EQ(Utilities::Split(c.text, c.separator), c.expected) << c.text;
}

TEST(Split, ThrowsIntoTheCallerOnBadPieces) {
    // A piece must be an integer from end to end, blanks around it aside. Empty text throws as
    // well, unlike in JsonWrap, which reads it as an empty list.
    const char* notIntegers[] = {"", "1,,2", "1,", ",1", "1,a", "1 2", "-", "+", "1.5", "0x10", " "};
    for (const char* text : notIntegers) EXPECT_THROW(Utilities::Split(text, ','), std::invalid_argument) << '"' << text << '"';
    // The first two lie one past each end of the 32-bit range. They are well-formed integers, so
    // the exception type differs from the one above.
    for (const char* text : {"2147483648", "-2147483649", "99999999999999999999"})
        EXPECT_THROW(Utilities::Split(text, ','), std::out_of_range) << text;
}

// Shared base of the tables below. Each test derives a Case that adds the expected values in its
// own type, which is why the rows have an inner pair of braces for these three fields.
struct WrapCase {
    const char* json;
    const char* fallback;
    int warnings;
};

TEST(JsonWrap, ReadsBareAndObjectFormsAndFallsBack) {
    struct Case : WrapCase { std::vector<int> expected; };
    // One bad element rejects the whole list: [1, "x"] gives nothing, not {1}. An object without
    // "array" counts as an empty list and is not warned about.
    const Case cases[] = {
        {{"[8,16]", "", 0}, {8, 16}},
        {{"{\"array\": [8,16]}", "", 0}, {8, 16}},
        {{"{ \"array\" : [8,16], \"other\": 1 }", "", 0}, {8, 16}},
        {{"[]", "", 0}, {}},
        {{"{}", "", 0}, {}},
        {{"", "", 0}, {}},                  // no text makes no record
        {{"8,16", "[1]", 1}, {1}},
        {{"8,16", "", 1}, {}},
        {{"8,16", "also bad", 2}, {}},      // the fallback warns on its own
        {{"[1.5]", "[2]", 1}, {2}},          // not an integer
        {{"[1, \"x\"]", "", 1}, {}},
        {{"[[1]]", "", 1}, {}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(JsonWrap<int>::FromJson(c.json, c.fallback), c.expected) << c.json;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.json;
    }
}

TEST(JsonWrap, WarningNamesTheTextAndTheFallback) {
    LogCapture log;
    JsonWrap<int>::FromJson("8,16", "[1]");
    EXPECT_TRUE(log.Contains("Failed To parse 8,16, with default [1]", LogLevel::Warning)) << log.Text();
    EXPECT_EQ(JsonWrap<float>::FromJson("[0.5, -2]"), (std::vector<float>{0.5f, -2.0f}));
}

TEST(JsonWrap2, ReadsRowsAndKeepsRowsReadBeforeAFailure) {
    struct Case : WrapCase { std::vector<std::vector<int>> expected; };
    // An empty row is a failure at this level, although JsonWrap reads [] without complaint; that
    // is why [[1,2],[]] logs one warning and [[1,2],[x]] two. Rows are kept only when the outer
    // text is complete: the unclosed [[1,2],[3 loses even its good first row.
    const Case cases[] = {
        {{"[[1,2],[3,4]]", "", 0}, {{1, 2}, {3, 4}}},
        {{" [[0,100],[1,2], [2,1],[3,5],[3,5],[4,2]] ", "", 0}, {{0, 100}, {1, 2}, {2, 1}, {3, 5}, {3, 5}, {4, 2}}},
        {{"[[5]]", "", 0}, {{5}}},
        // a bad second row: the rows so far without a fallback (its own warning and the row's) ...
        {{"[[1,2],[x]]", "", 2}, {{1, 2}}},
        {{"[[1,2],[]]", "", 1}, {{1, 2}}},
        // ... and only the fallback's rows with one
        {{"[[1,2],[x]]", "[[7],[8,9]]", 2}, {{7}, {8, 9}}},
        {{"[]", "", 1}, {}},
        {{"[[]]", "", 1}, {}},
        {{"bad", "[[]]", 2}, {}},             // "[[]]" fails as its own fallback too
        {{"", "[[3]]", 1}, {{3}}},
        {{"{\"array\": [[1,2]]}", "", 1}, {}},  // only the bare form reads here
        {{"[[1,2],[3", "", 1}, {}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(JsonWrap2<int>::FromJson(c.json, c.fallback), c.expected) << c.json << " / " << c.fallback;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.json << " / " << c.fallback << "\n" << log.Text();
    }
}

TEST(JsonWrap2, ReadsFloatRows) {
    EXPECT_EQ(JsonWrap2<float>::FromJson("[[50, -0.02], [100, 0]]"),
              (std::vector<std::vector<float>>{{50.0f, -0.02f}, {100.0f, 0.0f}}));
}

TEST(JsonWrap3, ReadsTablesOfRows) {
    using Tables = std::vector<std::vector<std::vector<int>>>;
    struct Case : WrapCase { Tables expected; };
    // In [[[1]],[[x]]] the row [x], the table [[x]] and the whole text each log one warning, three
    // in all. [[[]]] logs two, as the empty row itself reads well and only the two levels around
    // it fail.
    const Case cases[] = {
        {{"[[[0,1],[100, 250,500]],[[1,25],[1, 5,10]],[[2,100],[10, 25,50]]]", "", 0},
         {{{0, 1}, {100, 250, 500}}, {{1, 25}, {1, 5, 10}}, {{2, 100}, {10, 25, 50}}}},
        {{"[[[4]]]", "", 0}, {{{4}}}},
        {{"[[[1]],[[x]]]", "", 3}, {{{1}}}},     // partial, without a fallback
        {{"[[[1]],[[x]]]", "[[[9]]]", 3}, {{{9}}}},
        {{"[[[]]]", "", 2}, {}},
        {{"[[1,2]]", "[[[2],[3]]]", 3}, {{{2}, {3}}}},  // two levels are not three
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(JsonWrap3<int>::FromJson(c.json, c.fallback), c.expected) << c.json;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.json << "\n" << log.Text();
    }
}

// The separator follows each row, the last one included, so the text ends with it.
TEST(JsonWrap, IntermediateTextListsEachRow) {
    QuixUtils::JsonWrap2<int>::Intermediate inner{{"[1,2]", "[3]"}};
    EXPECT_EQ(inner.ToString(), "[1,2]  :  [3]  :  ");
}
