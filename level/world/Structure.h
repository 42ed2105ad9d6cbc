#pragma once
// The layout of the worlds, delivered as the remote JSON worlds_structure: per world, the level
// type of each stage in stage order (Level::Type as integers).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/FieldList.h"
#include "level/patterns/Level.h"

struct WorldStructure {
    std::int32_t world_id = 0;  // carried, not read
    // The built-in world: four simple stages and a boss, three and a boss, four and a boss.
    std::vector<Level::Type> structure = BuiltIn();
    std::vector<std::string> levels;  // carried, not read
    ENGINE_FIELDS(world_id, structure, levels)

    static std::vector<Level::Type> BuiltIn();
};

struct Structure {
    std::vector<WorldStructure> worlds = {WorldStructure{}};  // in world order
    ENGINE_FIELDS(worlds)

    // Empty when the layout can be played, else what is wrong with it ("lists no world", "has no
    // stages in world 2", an unknown level type): the lookups index the last world and stage.
    std::string Problem() const;
};
