/*
 * Chooses a variation page for a world and settles a variant's index in its list. For is the entry
 * point of the choice: it takes a predefined index or falls back to ByWeight, which draws once and
 * lets IndexFor walk the weights.
 */
#include "combat/spots/EnemyVariations.h"

#include <algorithm>

#include "foundation/RecordAsset.h"
#include "foundation/Utilities.h"

std::shared_ptr<EnemyVariations> EnemyVariations::LoadFromFile(const std::filesystem::path& file,
                                                               std::string_view resourcePath) {
    return LoadRecordAsset<EnemyVariations>(file, resourcePath);
}

const EnemyVariations* EnemyVariations::ForWorld(const std::vector<std::shared_ptr<EnemyVariations>>& pages,
                                                 WorldId world) {
    const EnemyVariations* general = nullptr;
    for (const std::shared_ptr<EnemyVariations>& page : pages) {
        if (!page) continue;
        if (page->overideForWorld && page->worldId == world) return page.get();
        // The loop goes on after a general page, because a later page may still be marked for this
        // world.
        if (!page->overideForWorld) general = page.get();
    }
    return general;
}

std::optional<int> VariantChoice::ByWeight(const Variants& variants, std::mt19937& generator) {
    long long sum = 0;
    for (const ModelVariations::Variant& v : variants) sum += v.rng_weight;
    // The total is added in 64 bits and checked before the cast to int, so huge weights give null
    // instead of wrapping.
    if (variants.empty() || sum <= 0 || sum > 0x7ffffffe) return std::nullopt;
    return IndexFor(variants, Utilities::RandomRange(generator, 0, int(sum)));
}

int VariantChoice::IndexFor(const Variants& variants, long long r) {
    long long running = 0;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        running += variants[i].rng_weight;
        // Weights 2, 0, 3 total 2, 2, 5: r 0 to 2 picks 0 and r 3 to 5 picks 2. A zero weight is
        // passed over, except in first place, where r 0 picks it.
        if (running >= r) return int(i);
    }
    return 0;
}

std::optional<int> VariantChoice::For(const Variants& variants, std::int32_t& predefined, std::mt19937& generator) {
    if (variants.empty()) return std::nullopt;
    if (predefined >= 0) {
        predefined = std::min<std::int32_t>(predefined, std::int32_t(variants.size()) - 1);
        return predefined;
    }
    return ByWeight(variants, generator);
}
