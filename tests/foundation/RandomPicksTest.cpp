// Uniform and weighted random picks.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/platform/Random.h"
#include "foundation/EnumerableExtension.h"
#include "foundation/QuixUtils.h"

namespace {

// Draws elements through EnumerableExtension and QuixUtils and checks which ones come out. The
// tests that really draw set a fixed random state first, so their coverage checks give the same
// result on each run, while WeightedPick takes the draw as an argument and needs no state.
class RandomPicks : public testing::Test {
protected:
    void SetUp() override { engine::Random::InitState(1234); }
};

}  // namespace

TEST_F(RandomPicks, UniformPicksCoverEveryElement) {
    const std::array<int, 4> values{10, 20, 30, 40};
    std::set<int> picked;
    for (int i = 0; i < 400; ++i) picked.insert(EnumerableExtension::PickRandom(values));
    EXPECT_EQ(picked, (std::set<int>{10, 20, 30, 40}));
    EXPECT_THROW(EnumerableExtension::PickRandom(std::vector<int>{}), std::out_of_range);
}

TEST(WeightedRandom, FirstRunningSumThatReachesTheDraw) {
    // Chances 0.2 and 0.3 give running sums 0.2 and 0.5. A draw of 0.25 passes the first and stops
    // at the second, so B; 0.51 passes both and falls back to the first value, A.
    const std::vector<char> values{'A', 'B'};
    struct Case { std::vector<float> chances; float r; char expected; };
    const Case cases[] = {
        {{0.2f, 0.3f}, 0.0f, 'A'}, {{0.2f, 0.3f}, 0.2f, 'A'}, {{0.2f, 0.3f}, 0.25f, 'B'},
        {{0.2f, 0.3f}, 0.5f, 'B'}, {{0.2f, 0.3f}, 0.51f, 'A'}, {{0.2f, 0.3f}, 1.0f, 'A'},  // no sum reaches it
        {{1.0f}, 0.0f, 'A'},       {{1.0f}, 0.9f, 'A'},        {{1.0f}, 1.0f, 'A'},        // lengths differ
        {{3.0f, 5.0f}, 1.0f, 'A'},                                                        // not normalised
    };
    for (const Case& c : cases) EXPECT_EQ(QuixUtils::WeightedPick(values, c.chances, c.r), c.expected) << c.r;
    // Nothing to pick from gives a zero value here, where PickRandom throws.
    EXPECT_EQ(QuixUtils::WeightedRandom(std::vector<int>{}, std::vector<float>{}), 0);

    engine::Random::InitState(5);
    std::set<char> seen;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(QuixUtils::WeightedRandom(values, {1.0f}), 'A');
        seen.insert(QuixUtils::WeightedRandom(values, {0.5f, 0.5f}));
    }
    EXPECT_EQ(seen, (std::set<char>{'A', 'B'}));
}

