#include "game/Game.h"

#include "base/Base.h"
#include "combat/CombatComponents.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/Text.h"  // the localised-text components hold texts
#include "foundation/AnimationEvent.h"
#include "foundation/DontDestroy.h"
#include "foundation/EntryRandomiser.h"
#include "foundation/ForceRotation.h"
#include "foundation/GameResources.h"
#include "foundation/KeepRotation.h"
#include "foundation/LoadingController.h"
#include "foundation/SoundComponents.h"
#include "foundation/VorlixKitApp.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "foundation/VorlixPromoPrefab.h"
#include "game/Gameplay.h"
#include "game/GameplayComponents.h"
#include "level/hero/HeroComponents.h"
#include "level/modifiers/ModifierComponents.h"
#include "level/path/PathComponents.h"
#include "level/patterns/PatternComponents.h"
#include "level/world/WorldComponents.h"
#include "screens/ScreenComponents.h"
#include "screens/UIExit.h"

namespace game {

void Init() {
    RegisterComponents();
    VorlixKitApp::init();
}

void RegisterComponents() {
    engine::ComponentRegistry::Register<KeepRotation>("KeepRotation");
    engine::ComponentRegistry::Register<ForceRotation>("ForceRotation");
    engine::ComponentRegistry::Register<AnimationEvent>("AnimationEvent");
    engine::ComponentRegistry::Register<VorlixKitLocalizedUIText>("VorlixKitLocalizedUIText");
    engine::ComponentRegistry::Register<VorlixPromoPrefab>("VorlixPromoPrefab");
    engine::ComponentRegistry::Register<LoadingController>("LoadingController");
    engine::ComponentRegistry::Register<DontDestroy>("DontDestroy");
    RegisterSoundComponents();
    RegisterScreenComponents();
    RegisterModifierComponents();
    RegisterPathComponents();
    RegisterHeroComponents();
    RegisterWorldComponents();
    RegisterPatternComponents();
    RegisterCombatComponents();
    engine::ComponentRegistry::Register<Gameplay>("Gameplay");
    engine::EventMethods::Register<Gameplay>("Gameplay", "OnBack", &Gameplay::OnBack);
    RegisterGameplayComponents();
    engine::ComponentRegistry::Register<Base>("Base");
    engine::ComponentRegistry::Register<GameResources>("GameResources");
    engine::StateMachineBehaviour::Register<EntryFloatRandomiser>("EntryFloatRandomiser");
    engine::StateMachineBehaviour::Register<EntryOnceFloatRandomiser>("EntryOnceFloatRandomiser");
    engine::StateMachineBehaviour::Register<EntryRandomiser>("EntryRandomiser");
}

std::string FirstScene() { return "Loading"; }

bool QuitRequested() { return UIExit::quitRequested; }

}  // namespace game
