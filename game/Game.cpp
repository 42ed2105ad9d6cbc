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
#include "game/StatsWiring.h"
#include "game/Gameplay.h"
#include "game/UIGameover.h"
#include "game/UIGameplay.h"
#include "game/UILevelCompleted.h"
#include "level/LevelComponents.h"
#include "meta/MetaComponents.h"
#include "meta/winter/UIChristmasEventHandler.h"  // the HUD refers to it
#include "screens/ScreenComponents.h"
#include "screens/UIExit.h"

namespace game {

void Boot() {
    RegisterComponents();
    ResetStatics();
    WireStats();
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
    // The controller and the screens it drives until the HUD and the level-end screens land.
    using engine::ComponentRegistry;
    using engine::EventMethods;
    ComponentRegistry::Register<Gameplay>("Gameplay");
    EventMethods::Register<Gameplay>("Gameplay", "OnBack", &Gameplay::OnBack);
    ComponentRegistry::Register<UIGameplay>("UIGameplay");
    ComponentRegistry::Register<UILevelCompleted>("UILevelCompleted");
    EventMethods::Register<UILevelCompleted>("UILevelCompleted", "Claim", &UILevelCompleted::Claim);
    ComponentRegistry::Register<UIGameover>("UIGameover");
    EventMethods::Register<UIGameover>("UIGameover", "Retry", &UIGameover::Retry);
}

void ResetStatics() {
    ResetFoundationStatics();
    ResetScreenStatics();
    ResetLevelStatics();
    ResetCombatStatics();
    ResetBaseStatics();
    ResetMetaStatics();
    // The controller's statics clear themselves with its scene.
}

std::string FirstScene() { return "Loading"; }

bool QuitRequested() { return UIExit::quitRequested; }

}  // namespace game
