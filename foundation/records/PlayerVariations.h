#pragma once
// The outfit pages: one page of outfits as the resource catalogue maps them. An outfit is a
// built-in shape and a colour.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/records/Unlocks.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"

class PlayerVariations {
public:
    struct PlayerVariant {
        std::string name;  // display name when no localised text exists
        Unlocks::Outfit type = Unlocks::Outfit::Default;
        std::string mesh = "Capsule";                     // a built-in shape (engine::Mesh::PrimitiveNamed)
        engine::Color mat = engine::Color(1, 1, 1, 1);    // the body colour
        std::string thumbnail;                            // sprite for lists; empty: the outfit bust
        ENGINE_FIELDS(name, type, mesh, mat, thumbnail)

        // What a list or a prize shows for the outfit: its own picture as it is, else the bust
        // sprite in the body colour.
        static constexpr std::string_view kBust = "Sprites/UI/OutfitBust";
        std::string ListSprite() const { return thumbnail.empty() ? std::string(kBust) : thumbnail; }
        engine::Color ListTint() const { return thumbnail.empty() ? mat : engine::Color(1, 1, 1, 1); }
    };

    std::vector<PlayerVariant> variants;
    ENGINE_FIELDS(variants)

    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<PlayerVariations> LoadFromFile(const std::filesystem::path& file,
                                                          std::string_view resourcePath);
};
