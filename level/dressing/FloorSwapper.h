#pragma once
// Each look's floor material, as a data page: {"variants": {"m_keys": [0, 2], "m_values":
// ["Materials/Level/Ground", "Materials/Level/Sand"]}}. A look without an entry keeps the
// pattern's own material.
#include <array>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/data/FieldList.h"
#include "engine/render/Material.h"
#include "foundation/SerializableDictionary.h"
#include "foundation/records/WorldId.h"

struct FloorSwapper {
    SerializableDictionary<WorldId, std::shared_ptr<engine::Material>> variants;
    ENGINE_FIELDS(variants)
    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<FloorSwapper> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
};
