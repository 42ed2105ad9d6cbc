#include "base/BaseComponents.h"

#include "base/Base.h"
#include "base/collection/UIUnlockCharacter.h"
#include "engine/core/ComponentRegistry.h"

void RegisterBaseComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Base>("Base");
    ComponentRegistry::Register<UIUnlockCharacter>("UIUnlockCharacter");
}

// The stand-ins keep no mutable static but the base in charge, which clears itself with its scene.
void ResetBaseStatics() {}
