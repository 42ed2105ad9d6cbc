#include "fuzz/FuzzTarget.h"

#include "engine/core/Log.h"
#include "game/Host.h"

namespace fuzz {

void Boot() {
    // Kept to the end of the process, never destroyed: statics it would touch may be gone by then.
    static const game::Host* const host = [] {
        engine::Log::SetStderr(false);
        auto* made = new game::Host({.assetRoot = SLOWMO_ASSET_DIR});
        made->Start();
        return made;
    }();
    (void)host;
}

}  // namespace fuzz
