#include "base/BaseComponents.h"

#include "base/Base.h"
#include "base/collection/UIUnlockCharacter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"

void RegisterBaseComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Base>("Base");
    ComponentRegistry::Register<UIUnlockCharacter>("UIUnlockCharacter");
    engine::EventMethods::Register<UIUnlockCharacter>("UIUnlockCharacter", "OnLoseIt", &UIUnlockCharacter::OnLoseIt);
    engine::EventMethods::Register<UIUnlockCharacter>("UIUnlockCharacter", "Unlock", &UIUnlockCharacter::Unlock);
}

// The base in charge clears itself with its scene; the collection keeps no mutable static.
void ResetBaseStatics() {}
