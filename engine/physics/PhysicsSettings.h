#pragma once
// Internal: the layer matrix that Physics loads and the pair filter reads.
#include <array>
#include <cstdint>

namespace engine::PhysicsSettings {

// Row i: the layers that layer i touches, as bits.
std::array<std::uint32_t, 32>& Matrix();
inline bool Touches(int a, int b) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (Matrix()[std::size_t(a)] >> b) & 1u;
}

}  // namespace engine::PhysicsSettings
