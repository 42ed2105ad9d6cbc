#include "level/modifiers/EndModifierComponents.h"

#include "combat/Collectable.h"
#include "combat/EnemySpot.h"
#include "combat/Threat.h"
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
    // Stand-ins of the combat pieces until their owners land (their registration moves with them).
    ComponentRegistry::Register<Threat>("Threat");
    ComponentRegistry::Register<EnemySpot>("EnemySpot");
    ComponentRegistry::Register<Collectable>("Collectable");
}
