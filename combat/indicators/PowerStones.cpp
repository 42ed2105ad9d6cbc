/*
 * Reads the stone list from the shared GameResources on each call, so callers see a change at once
 * and no copy has to be kept in step.
 */
#include "combat/indicators/PowerStones.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/KeyValueStore.h"
#include "foundation/GameResources.h"

namespace PowerStones {

// The reference leads into the live collection, so Clear also empties it for a caller that still
// holds it.
const std::vector<std::int32_t>& List() {
    static const std::vector<std::int32_t> none;
    GameResources* resources = GameResources::Instance();
    return resources ? resources->unlocks.warlordStones : none;
}

int Count() { return int(List().size()); }

int ColorIndexAt(int i) {
    const auto& list = List();
    return i >= 0 && i < int(list.size()) ? list[std::size_t(i)] : 0;
}

engine::Color ColorOf(int c) {
    GameResources* resources = GameResources::Instance();
    if (!resources || resources->stoneColors.empty()) {
        engine::Log::Error("No elements in the list!");
        return engine::Color(1);
    }
    const int count = int(resources->stoneColors.size());
    // In C++ % keeps the sign of its left operand, hence the added count: with 6 colours, c = -1
    // gives 5 and c = 7 gives 1.
    engine::Color color = resources->stoneColors[std::size_t(((c % count) + count) % count)];
    color.a = 1;
    return color;
}

void Clear() {
    GameResources* resources = GameResources::Instance();
    if (!resources) return;
    resources->unlocks.warlordStones.clear();
    resources->unlocks.Save();
    engine::Engine::Store().Flush();
}

}  // namespace PowerStones
