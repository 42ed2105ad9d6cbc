#pragma once
// The remote ban list of random levels (remote available_patterns, default {"bans":[]}).
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/FieldList.h"

struct AvailablePatterns {
    std::vector<std::string> bans;  // pattern names random levels never use
    ENGINE_FIELDS(bans)

    bool IsBanned(std::string_view name) const;
};
