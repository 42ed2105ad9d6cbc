#include "game/Game.h"

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "foundation/AnimationEvent.h"
#include "foundation/EntryRandomiser.h"
#include "foundation/ForceRotation.h"
#include "foundation/KeepRotation.h"

namespace game {

void RegisterComponents() {
    engine::ComponentRegistry::Register<KeepRotation>("KeepRotation");
    engine::ComponentRegistry::Register<ForceRotation>("ForceRotation");
    engine::ComponentRegistry::Register<AnimationEvent>("AnimationEvent");
    engine::StateMachineBehaviour::Register<EntryFloatRandomiser>("EntryFloatRandomiser");
    engine::StateMachineBehaviour::Register<EntryOnceFloatRandomiser>("EntryOnceFloatRandomiser");
    engine::StateMachineBehaviour::Register<EntryRandomiser>("EntryRandomiser");
}

std::string FirstScene() { return "Boot"; }

}  // namespace game
