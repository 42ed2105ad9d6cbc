#pragma once
// The records of the weekly board that the rules and the board both read: a tile's kind of pay and
// one tile of a week's board. The board's components take them as their own names
// (UIWeeklyEventTile::RewardType, UIWeeklyEventMap::MapData).
#include <cstdint>

#include "engine/data/FieldList.h"

struct WeeklyTile {
    enum class RewardType : std::int32_t { CASH = 0, GEMS = 1, HAMMER = 2, PUZZLE = 3 };
    enum class TileType : std::int32_t { FINISH = 0, SIMPLE = 1 };
};

struct WeeklyMapData {
    WeeklyTile::RewardType reward = WeeklyTile::RewardType::CASH;
    std::int32_t value = 0;
    ENGINE_FIELDS(reward, value)
    friend bool operator==(const WeeklyMapData&, const WeeklyMapData&) = default;
};
