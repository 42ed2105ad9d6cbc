#pragma once
// The variation pages of the characters' looks: "Data/Enemies/<Default|Rare|Boss>/" hold one or
// more EnemyVariations (a general page and pages for single worlds), "Data/Hostages/Hostages" the
// hostages' (read as the same type; the enemy-only fields keep their defaults). VariantChoice is
// the seeded weighted draw every spot makes.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "combat/enemies/ModelVariations.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/FieldList.h"
#include "foundation/EnemyCategory.h"
#include "foundation/records/WorldId.h"

class EnemyVariations : public ModelVariations {
public:
    bool overideForWorld = false;  // used in worldId's world only, ahead of the general page
    WorldId worldId = WorldId::World_0;
    EnemyCategory category = EnemyCategory::Default;
    std::shared_ptr<engine::AnimatorController> avatar;  // none keeps the template's
    ENGINE_FIELDS(variants, overideForWorld, worldId, category, avatar)

    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<EnemyVariations> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);

    // The page a category uses in `world`, from `pages` in loaded order: the first page marked for
    // that world, else the last general page; null when every page is for other worlds.
    static const EnemyVariations* ForWorld(const std::vector<std::shared_ptr<EnemyVariations>>& pages, WorldId world);
};

struct VariantChoice {
    using Variants = std::vector<ModelVariations::Variant>;
    // r = RandomRange(generator, 0, sum of weights), exactly one draw; the first variant whose
    // running total reaches r, else 0 (only with negative weights). Weights 3 and 1: r 0..3 picks
    // 0, r 4 picks 1. Null, drawing nothing, for an empty list or weights summing to 0 or less.
    static std::optional<int> ByWeight(const Variants& variants, std::mt19937& generator);
    // The variant a drawn r picks (the walk of ByWeight).
    static int IndexFor(const Variants& variants, long long r);
    // A predefined index (0 or more) is clamped into the list and written back, drawing nothing;
    // a negative one draws ByWeight. Null for an empty list or one that cannot be drawn from.
    static std::optional<int> For(const Variants& variants, std::int32_t& predefined, std::mt19937& generator);
};
