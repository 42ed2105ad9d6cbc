#pragma once
// The engine's global random source, for gameplay draws that need no replay (spreads, picks,
// particle jitter). Main thread only. Seeded draws that must replay (level assembly) use their
// own std::mt19937 seeded from one 32-bit word; InitState makes this source repeatable in tests.
#include <cstdint>

namespace engine {

class Random {
public:
    // A float in [min, max], both ends included; min > max is allowed (the range is mirrored).
    static float Range(float min, float max);
    // An int in [min, max): the upper end is excluded. min == max gives min; min > max gives
    // a value in (max, min].
    static int Range(int min, int max);
    // A float in [0, 1], both ends included.
    static float Value();
    // Restarts the source from a seed: the same seed gives the same draws.
    static void InitState(std::uint32_t seed);

    // The mappings behind the ranges, from one 32-bit draw (0 and 0xffffffff are the ends).
    static float RangeFromBits(float min, float max, std::uint32_t bits);
    static int RangeFromBits(int min, int max, std::uint32_t bits);
};

}  // namespace engine
