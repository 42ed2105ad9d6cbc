#include "fuzz/FuzzTarget.h"

#include "engine/anim/AnimComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"
#include "game/Game.h"

namespace fuzz {

void Boot() {
    // Kept to the end of the process, never destroyed: statics it would touch may be gone by then.
    static const engine::Engine* const engine = [] {
        engine::Log::SetStderr(false);
        auto* made = new engine::Engine(engine::Engine::Settings{SLOWMO_ASSET_DIR, true});
        engine::RegisterUIComponents();
        engine::RegisterAnimComponents();
        engine::RegisterRenderComponents();
        game::RegisterComponents();
        return made;
    }();
    (void)engine;
}

}  // namespace fuzz
