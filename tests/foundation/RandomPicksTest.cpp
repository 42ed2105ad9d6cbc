// Random picks, picks by index, weighted picks, random enumeration values and the list pickers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "foundation/ArrayExtensions.h"
#include "foundation/EnumerableExtension.h"
#include "foundation/MiscExtensions.h"
#include "foundation/QuixUtils.h"

namespace {

// Declared out of value order on purpose: draws go over the values in ascending order.
enum class Mission { Kill = 2, Collect = 0, Rescue = 1, Survive = 3 };
constexpr std::array<Mission, 4> EnumValues(Mission) {
    return {Mission::Kill, Mission::Collect, Mission::Rescue, Mission::Survive};
}

class RandomPicks : public testing::Test {
protected:
    void SetUp() override { engine::Random::InitState(1234); }
};

}  // namespace

TEST_F(RandomPicks, SplitRandomTwoIntValuesDrawsBothEndsOrGivesZero) {
    EXPECT_EQ(MiscExtensions::SplitRandomTwoIntValues("5", ','), 0);
    EXPECT_EQ(MiscExtensions::SplitRandomTwoIntValues("2,2", ','), 2);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(MiscExtensions::SplitRandomTwoIntValues("1,3,100", ','));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_THROW(MiscExtensions::SplitRandomTwoIntValues("1,,3", ','), std::invalid_argument);
}

TEST(ListPicks, ClampedAndModdedPieces) {
    EXPECT_EQ(EnumerableExtension::SplitPick("3,6,9", 7, ','), 9);
    EXPECT_EQ(EnumerableExtension::SplitPick("3,6,9", 1, ','), 6);
    EXPECT_EQ(EnumerableExtension::SplitPickModded("3,6,9", 7, ','), 6);
    EXPECT_EQ(EnumerableExtension::SplitPickModded("3,6,9", 3, ','), 3);
    EXPECT_THROW(EnumerableExtension::SplitPick("3,6,9", -1, ','), std::out_of_range);
    EXPECT_THROW(EnumerableExtension::SplitPickModded("3,6,9", -1, ','), std::out_of_range);
    EXPECT_THROW(EnumerableExtension::SplitPick("3,x", 0, ','), std::invalid_argument);
}

TEST(PickByIndex, ModdedAndClamped) {
    const std::vector<std::string> colours{"red", "green", "blue"};
    struct Case { int index; const char* modded; const char* clamped; };
    const Case cases[] = {{0, "red", "red"}, {2, "blue", "blue"}, {3, "red", "blue"}, {7, "green", "blue"}, {100, "green", "blue"}};
    for (const Case& c : cases) {
        EXPECT_EQ(EnumerableExtension::PickModded(colours, c.index), c.modded) << c.index;
        EXPECT_EQ(EnumerableExtension::PickClamped(colours, c.index), c.clamped) << c.index;
    }
    // The remainder keeps the sign of a negative index: no such element.
    EXPECT_THROW(EnumerableExtension::PickModded(colours, -1), std::out_of_range);
    EXPECT_THROW(EnumerableExtension::PickModded(colours, -4), std::out_of_range);
    EXPECT_THROW(EnumerableExtension::PickClamped(colours, -1), std::out_of_range);

    const std::vector<int> none;
    engine::LogCapture log;
    EXPECT_EQ(EnumerableExtension::PickModded(none, 5), 0);
    EXPECT_TRUE(log.Contains("No elements in the list!", engine::LogLevel::Error));
    EXPECT_THROW(EnumerableExtension::PickClamped(none, 0), std::out_of_range);
    EXPECT_THROW(EnumerableExtension::PickRandom(none), std::out_of_range);
}

TEST_F(RandomPicks, UniformPicksCoverEveryElement) {
    const std::array<int, 4> values{10, 20, 30, 40};
    std::set<int> picked, listed;
    for (int i = 0; i < 400; ++i) {
        picked.insert(EnumerableExtension::PickRandom(values));
        listed.insert(ArrayExtensions::Random(std::vector<int>(values.begin(), values.end())));
    }
    EXPECT_EQ(picked, (std::set<int>{10, 20, 30, 40}));
    EXPECT_EQ(listed, picked);
    EXPECT_EQ(ArrayExtensions::Random(std::vector<int>{}), 0);
}

TEST_F(RandomPicks, ExtractRandomValueRemovesExceptTheLastKeptOne) {
    std::vector<int> one{7};
    EXPECT_EQ(ArrayExtensions::ExtractRandomValue(one, true), 7);
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_EQ(ArrayExtensions::ExtractRandomValue(one, false), 7);
    EXPECT_TRUE(one.empty());
    EXPECT_THROW(ArrayExtensions::ExtractRandomValue(one, true), std::out_of_range);

    std::vector<int> three{1, 2, 3};
    std::vector<int> drawn;
    drawn.push_back(ArrayExtensions::ExtractRandomValue(three, true));
    drawn.push_back(ArrayExtensions::ExtractRandomValue(three, true));
    ASSERT_EQ(three.size(), 1u);
    drawn.push_back(ArrayExtensions::ExtractRandomValue(three, true));
    EXPECT_EQ(three.size(), 1u);
    EXPECT_EQ(drawn.back(), three[0]);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
}

TEST(WeightedRandom, FirstRunningSumThatReachesTheDraw) {
    const std::vector<char> values{'A', 'B'};
    struct Case { std::vector<float> chances; float r; char expected; };
    const Case cases[] = {
        {{0.2f, 0.3f}, 0.0f, 'A'}, {{0.2f, 0.3f}, 0.2f, 'A'}, {{0.2f, 0.3f}, 0.25f, 'B'},
        {{0.2f, 0.3f}, 0.5f, 'B'}, {{0.2f, 0.3f}, 0.51f, 'A'}, {{0.2f, 0.3f}, 1.0f, 'A'},  // no sum reaches it
        {{1.0f}, 0.0f, 'A'},       {{1.0f}, 0.9f, 'A'},        {{1.0f}, 1.0f, 'A'},        // lengths differ
        {{3.0f, 5.0f}, 1.0f, 'A'},                                                        // not normalised
    };
    for (const Case& c : cases) EXPECT_EQ(QuixUtils::WeightedPick(values, c.chances, c.r), c.expected) << c.r;
    EXPECT_EQ(QuixUtils::WeightedRandom(std::vector<int>{}, std::vector<float>{}), 0);

    engine::Random::InitState(5);
    std::set<char> seen;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(QuixUtils::WeightedRandom(values, {1.0f}), 'A');
        seen.insert(QuixUtils::WeightedRandom(values, {0.5f, 0.5f}));
    }
    EXPECT_EQ(seen, (std::set<char>{'A', 'B'}));
}

TEST_F(RandomPicks, EnumValuesDrawInAscendingValueOrder) {
    const std::vector<Mission> ascending{Mission::Collect, Mission::Rescue, Mission::Kill, Mission::Survive};
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        engine::Random::InitState(seed);
        const Mission drawn = MiscExtensions::RandomEnumValue<Mission>();
        engine::Random::InitState(seed);
        EXPECT_EQ(drawn, ascending[std::size_t(engine::Random::Range(0, 4))]) << seed;
    }
    std::set<Mission> except, exceptTwo;
    for (int i = 0; i < 200; ++i) {
        except.insert(MiscExtensions::RandomEnumValueExcept(Mission::Kill));
        exceptTwo.insert(MiscExtensions::RandomEnumValueExcept(Mission::Kill, Mission::Collect));
        EXPECT_EQ(MiscExtensions::RandomEnumValueExceptMulti<Mission>({Mission::Kill, Mission::Collect, Mission::Survive}),
                  Mission::Rescue);
    }
    EXPECT_EQ(except, (std::set<Mission>{Mission::Collect, Mission::Rescue, Mission::Survive}));
    EXPECT_EQ(exceptTwo, (std::set<Mission>{Mission::Rescue, Mission::Survive}));
    EXPECT_THROW(MiscExtensions::RandomEnumValueExceptMulti<Mission>(ascending), std::out_of_range);
}

TEST_F(RandomPicks, ShufflePermutesWithoutTouchingTheEngineSource) {
    const std::vector<int> values{1, 2, 3, 4, 5, 6, 7, 8};
    engine::Random::InitState(9);
    const float expected = engine::Random::Value();
    engine::Random::InitState(9);
    bool reordered = false;
    for (int i = 0; i < 20; ++i) {
        std::vector<int> shuffled = EnumerableExtension::Shuffle(values);
        reordered = reordered || shuffled != values;
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, values);
    }
    EXPECT_TRUE(reordered);
    EXPECT_EQ(engine::Random::Value(), expected);
}
