#pragma once
// A world's look and its designed levels: a data page under "Data/Worlds/". The scene's world
// controller lists the worlds in order; a world may have variants, alternative looks taken in turn
// along its stages.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/FieldList.h"
#include "foundation/records/WorldId.h"
#include "level/world/DesignedLevel.h"

struct World {
    WorldId type = WorldId::World_0;
    std::string icon;                              // sprite resource path; empty: a plain rectangle
    std::string background;                        // full-screen sprite resource path
    std::vector<DesignedLevel> levels;             // by simple-stage number
    std::string bgPath;                            // piece under "Prefabs/World_BG/", main camera
    std::string weatherPath;                       // piece under "Prefabs/World_BG/", level camera
    std::string wallbgPath;                        // piece under "Prefabs/World_BG/", wall generator
    std::string contractsIcon;                     // sprite the mission screens show for a secret world
    std::vector<std::shared_ptr<World>> variants;  // may be empty
    ENGINE_FIELDS(type, icon, background, levels, bgPath, weatherPath, wallbgPath, contractsIcon, variants)

    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    // Null, logged, when the page does not read or names itself among its variants (directly or
    // through another variant).
    static std::shared_ptr<World> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);

    // This world when it has no variants, else variants[index mod count] (a variant that failed to
    // load is skipped in favour of this world).
    const World& GetVariant(int index) const;
    // This world when it has no variants, else one drawn with the engine's random source.
    const World& GetRandomVariant() const;
};
