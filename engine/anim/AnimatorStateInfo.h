#pragma once
// What an animator reports about the state a layer is playing, and the stable hash that names
// states and parameters by id.
#include <bit>
#include <cstdint>
#include <string_view>

namespace engine {

// 32-bit FNV-1a of the bytes: the same id on every run and platform, usable at compile time.
constexpr int AnimatorHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= std::uint8_t(c);
        h *= 16777619u;
    }
    return std::bit_cast<int>(h);
}

struct AnimatorStateInfo {
    int nameHash = 0;      // of the state's name: "Run"
    int fullPathHash = 0;  // of "Layer.State": "Base.Run"
    int tagHash = 0;       // of the state's tag; the hash of "" when it has none
    // Clip time over clip length. It keeps growing past 1: a looping state at 2.25 is a quarter
    // into its third loop, a non-looping one at 2.25 holds its last pose.
    float normalizedTime = 0;
    float length = 0;           // of the clip, in seconds
    float speed = 1;            // the state's own speed
    float speedMultiplier = 1;  // the state's speed parameter, 1 without one
    bool loop = false;

    // True for the state's name or its "Layer.State" path.
    bool IsName(std::string_view name) const {
        const int h = AnimatorHash(name);
        return h == nameHash || h == fullPathHash;
    }
    bool IsTag(std::string_view tag) const { return AnimatorHash(tag) == tagHash; }
};

}  // namespace engine
