/*
 * Loads a world page with its variants and picks the variant to show. Pages in progress are kept
 * in one shared set, so a page met again during its own load is refused.
 */
#include "level/world/World.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "foundation/RecordAsset.h"

namespace {
// The pages being read, outermost first: a variant naming one of them would load for ever.
std::set<std::string, std::less<>>& Loading() {
    static std::set<std::string, std::less<>> loading;
    return loading;
}
}  // namespace

std::shared_ptr<World> World::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
    if (Loading().contains(resourcePath)) {
        engine::Log::Error("World '", resourcePath, "' names itself among its variants");
        return nullptr;
    }
    // The iterator survives nested loads: a std::set keeps it valid while other elements come and
    // go.
    auto [entry, inserted] = Loading().emplace(resourcePath);
    std::shared_ptr<World> world;
    try {
        world = LoadRecordAsset<World>(file, resourcePath);
    } catch (...) {
        // Without this, a page whose read threw would be refused as its own variant at the next
        // try.
        Loading().erase(entry);
        throw;
    }
    Loading().erase(entry);
    return world;
}

const World& World::GetVariant(int index) const {
    if (variants.empty()) return *this;
    const int count = int(variants.size());
    // A C++ remainder takes the sign of the dividend: with 3 variants, index -1 gives -1, then 2,
    // then 2.
    const int i = ((index % count) + count) % count;
    return variants[i] ? *variants[i] : *this;
}

const World& World::GetRandomVariant() const {
    if (variants.empty()) return *this;
    return GetVariant(engine::Random::Range(0, int(variants.size())));
}
