#pragma once
// Stand-in for the new-pattern record of the pattern lists, to be replaced by the level flow's
// own code: the stored fields the heavy configuration reads, and Print.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/data/Fields.h"

struct NewPatterns {
    std::vector<std::string> patterns;  // brought in in this order
    std::int32_t level_requirement = 0;  // first shown level (stored level + 1)
    std::int32_t cooldown = 3;           // random levels between two new patterns
    std::string cooldown_per_level;      // JSON rows [from shown level, cooldown]
    ENGINE_FIELDS(patterns, level_requirement, cooldown, cooldown_per_level)

    // Not stored.
    bool all_completed = false;
    std::set<std::string> alreadyPlayed;

    // Traces the record while level debugging is on; the stand-in has no such switch.
    void Print() const {}
};
