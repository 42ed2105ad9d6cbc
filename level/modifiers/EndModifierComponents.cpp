#include "level/modifiers/EndModifierComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "level/modifiers/CheckPointMod.h"
#include "level/modifiers/CheckPointObject.h"
#include "level/modifiers/CollectablesMod.h"
#include "level/modifiers/FinishMod.h"
#include "level/modifiers/ShopMod.h"
#include "level/modifiers/WaitMod.h"

void RegisterEndModifierComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<CheckPointMod>("CheckPointMod");
    ComponentRegistry::Register<CheckPointObject>("CheckPointObject");
    ComponentRegistry::Register<FinishMod>("FinishMod");
    ComponentRegistry::Register<ShopMod>("ShopMod");
    ComponentRegistry::Register<WaitMod>("WaitMod");
    ComponentRegistry::Register<CollectablesMod>("CollectablesMod");
}
