#include "engine/platform/Random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {

std::mt19937& Source() {
    static std::mt19937 source{std::random_device{}()};
    return source;
}

// Maps a 32-bit draw onto [0, 1] with both ends reachable.
double UnitInclusive(std::uint32_t bits) { return double(bits) / double(0xffffffffu); }

}  // namespace

float Random::Value() { return float(UnitInclusive(Source()())); }

float Random::Range(float min, float max) { return RangeFromBits(min, max, Source()()); }

int Random::Range(int min, int max) { return RangeFromBits(min, max, Source()()); }

float Random::RangeFromBits(float min, float max, std::uint32_t bits) {
    // lerp returns exactly max at t == 1, which min + (max - min) * t does not promise.
    return std::lerp(min, max, float(UnitInclusive(bits)));
}

int Random::RangeFromBits(int min, int max, std::uint32_t bits) {
    if (min == max) return min;
    // Multiply-shift keeps the mapping the same on every standard library (distributions differ).
    const bool mirrored = min > max;
    const std::int64_t low = mirrored ? std::int64_t(max) + 1 : min;
    const std::uint64_t span = mirrored ? std::uint64_t(std::int64_t(min) - max) : std::uint64_t(std::int64_t(max) - min);
    const std::uint64_t offset = (std::uint64_t(bits) * span) >> 32;
    return int(low + std::int64_t(offset));
}

void Random::InitState(std::uint32_t seed) { Source().seed(seed); }

}  // namespace engine
