/*
 * Brings the game's code to its start state in a fixed order: component types first, then clean
 * statics, then the hooks that build on them, and the publisher SDK last. Registration and reset
 * walk the game's folders in the same order, from foundation up to game, so a new folder needs a
 * place in both lists.
 */
#include "game/Game.h"

#include "base/BaseComponents.h"
#include "combat/CombatComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIEvent.h"
#include "foundation/FoundationComponents.h"
#include "foundation/VorlixKitApp.h"
#include "game/DebugUI.h"
#include "game/StatsWiring.h"
#include "game/GameComponents.h"
#include "game/ScriptAim.h"
#include "level/LevelComponents.h"
#include "meta/MetaComponents.h"
#include "meta/winter/UIChristmasEventHandler.h"  // the HUD refers to it
#include "screens/ScreenComponents.h"
#include "screens/UIExit.h"

namespace game {

void Boot() {
    RegisterComponents();
    // Must come before ScriptAim::Install, because the resets include ScriptAim::Reset, which
    // would otherwise run over what Install has just set up.
    ResetStatics();
    WireStats();
    ScriptAim::Install();
    VorlixKitApp::init();
}

void RegisterComponents() {
    engine::RegisterUIComponents();
    engine::RegisterAnimComponents();
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterAudioComponents();
    RegisterFoundationComponents();
    RegisterScreenComponents();
    RegisterLevelComponents();
    RegisterCombatComponents();
    RegisterBaseComponents();
    RegisterMetaComponents();
    DebugUI::Register();
    RegisterGameComponents();
}

void ResetStatics() {
    ResetFoundationStatics();
    ResetScreenStatics();
    ResetLevelStatics();
    ResetCombatStatics();
    ResetBaseStatics();
    ResetMetaStatics();
    ResetGameStatics();
}

std::string FirstScene() { return "Loading"; }

// Only reads the flag; asking does not clear it.
bool QuitRequested() { return UIExit::quitRequested; }

}  // namespace game
