#pragma once
// Remote replacements of designed levels (the JSON override_levels): the designed level whose asset
// name is `level` is built from the comma list of pattern names in `pattern` instead.
#include <string>
#include <vector>

#include "engine/data/FieldList.h"

struct LevelOverride {
    struct Override {
        std::string level;    // asset name of a designed level, compared byte for byte
        std::string pattern;  // "p_5_2, p_8_1"; blank pieces are dropped
        ENGINE_FIELDS(level, pattern)
    };

    std::vector<Override> overrides;
    ENGINE_FIELDS(overrides)
};
