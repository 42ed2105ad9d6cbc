/*
 * Checks how raw 32-bit values are mapped to ranges, and that seeding makes draws repeatable.
 * RangeFromBits is tested with the extreme bit patterns, which random draws would hardly ever hit,
 * and the seeded generator behind Range and Value is then sampled. The generator is shared static
 * state, so each test that draws from it seeds it first.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(Random, FloatRangeReachesBothEnds) {
    struct Case { float min, max; std::uint32_t bits; float expected; };
    // All bits clear must give min exactly and all bits set max exactly, with no rounding past
    // either end; a reversed range runs from its first argument down to its second.
    const Case cases[] = {
        {0.1f, 0.3f, 0, 0.1f},           {0.1f, 0.3f, 0xffffffffu, 0.3f},
        {-5.5f, 2.25f, 0xffffffffu, 2.25f}, {3.0f, -1.0f, 0xffffffffu, -1.0f},  // mirrored
        {7.0f, 7.0f, 12345u, 7.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Random::RangeFromBits(c.min, c.max, c.bits), c.expected) << c.min << ".." << c.max << " bits " << c.bits;
}

TEST(Random, IntRangeExcludesTheUpperEnd) {
    struct Case { int min, max; std::uint32_t bits; int expected; };
    // The second argument is the one left out, even when reversed: (3, 0) yields 1 to 3. The
    // INT_MIN to INT_MAX span does not fit in an int, so the width needs a wider or unsigned type.
    const Case cases[] = {
        {0, 10, 0, 0},           {0, 10, 0xffffffffu, 9},
        {-3, 2, 0xffffffffu, 1}, {5, 5, 0xffffffffu, 5},
        {3, 0, 0, 1},            {3, 0, 0xffffffffu, 3},  // mirrored: (0, 3]
        {INT_MIN, INT_MAX, 0, INT_MIN}, {INT_MIN, INT_MAX, 0xffffffffu, INT_MAX - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Random::RangeFromBits(c.min, c.max, c.bits), c.expected) << c.min << ".." << c.max << " bits " << c.bits;
}

TEST(Random, DrawsStayInRangeAndCoverIt) {
    // The fixed seed makes the 2000 draws the same on each run, so the coverage check cannot fail
    // by chance.
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int n = Random::Range(0, 4);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 4);
        seen.insert(n);
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST(Random, SeedingReplaysTheMersenneTwister) {
    // 3499211612 is the first output of std::mt19937 seeded with 5489.
    Random::InitState(5489);
    // Value divides by 2^32 - 1 rather than 2^32, which is why it can reach 1; here the result is
    // about 0.8147.
    EXPECT_FLOAT_EQ(Random::Value(), float(3499211612.0 / 4294967295.0));

    auto draws = [] {
        Random::InitState(99);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(Random::Range(0, 1000));
        return out;
    };
    // Each call seeds again, so both lists start from the same generator state.
    EXPECT_EQ(draws(), draws());
}

}  // namespace
}  // namespace engine
