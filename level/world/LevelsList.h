#pragma once
// The designed levels of the secret missions, in mission order: a data page under "Levels/".
#include <array>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/data/FieldList.h"
#include "level/world/DesignedLevel.h"

struct LevelsList {
    std::vector<DesignedLevel> list;
    ENGINE_FIELDS(list)

    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<LevelsList> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
};
