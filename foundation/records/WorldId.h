#pragma once
// The identity of a world's look; the scene dressing switches on it. Stored and delivered as its
// integer value. world_20 and world_100 are spelt in lower case: their names reach the screens.
#include <array>
#include <cstdint>
#include <string_view>

enum class WorldId : std::int32_t {
    World_0 = 0,
    World_1 = 1,
    World_2 = 2,
    World_3 = 3,
    World_4 = 4,
    World_5 = 5,
    World_6 = 6,
    World_7 = 7,
    World_8 = 8,
    World_9 = 9,
    World_10 = 10,
    World_11 = 11,
    World_12 = 12,
    World_13 = 13,
    World_14 = 14,
    World_15 = 15,
    world_20 = 20,
    World_21 = 21,
    world_100 = 100,
};

constexpr std::array<WorldId, 19> EnumValues(WorldId) {
    return {WorldId::World_0,  WorldId::World_1,  WorldId::World_2,  WorldId::World_3,  WorldId::World_4,
            WorldId::World_5,  WorldId::World_6,  WorldId::World_7,  WorldId::World_8,  WorldId::World_9,
            WorldId::World_10, WorldId::World_11, WorldId::World_12, WorldId::World_13, WorldId::World_14,
            WorldId::World_15, WorldId::world_20, WorldId::World_21, WorldId::world_100};
}

// The member's name; "" for a value that is not a member (a delivered number out of the list).
constexpr std::string_view EnumName(WorldId id) {
    switch (id) {
        case WorldId::World_0: return "World_0";
        case WorldId::World_1: return "World_1";
        case WorldId::World_2: return "World_2";
        case WorldId::World_3: return "World_3";
        case WorldId::World_4: return "World_4";
        case WorldId::World_5: return "World_5";
        case WorldId::World_6: return "World_6";
        case WorldId::World_7: return "World_7";
        case WorldId::World_8: return "World_8";
        case WorldId::World_9: return "World_9";
        case WorldId::World_10: return "World_10";
        case WorldId::World_11: return "World_11";
        case WorldId::World_12: return "World_12";
        case WorldId::World_13: return "World_13";
        case WorldId::World_14: return "World_14";
        case WorldId::World_15: return "World_15";
        case WorldId::world_20: return "world_20";
        case WorldId::World_21: return "World_21";
        case WorldId::world_100: return "world_100";
    }
    return "";
}
