#pragma once
// An outfit's add-on set: what the resource catalogue loads from "Data/Addons" and keys by
// outfit.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/records/Unlocks.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"

class OutfitAddons {
public:
    struct Addon {
        std::string bone;                          // the skeleton bone it hangs on
        std::shared_ptr<engine::Template> prefab;  // created there
        ENGINE_FIELDS(bone, prefab)
    };

    Unlocks::Outfit outfit = Unlocks::Outfit::Default;
    std::vector<Addon> addons;
    std::shared_ptr<engine::Template> footsteps;  // the outfit's step effect; none: the model's default
    ENGINE_FIELDS(outfit, addons, footsteps)

    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<OutfitAddons> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
};
