#include "level/modifiers/ModifierComponents.h"

#include "combat/Hittable.h"
#include "engine/core/ComponentRegistry.h"
#include "level/TimeScaleController.h"
#include "level/modifiers/CameraModifierComponents.h"
#include "level/modifiers/CheckPointMod.h"
#include "level/modifiers/CollectablesMod.h"
#include "level/modifiers/FinishMod.h"
#include "level/modifiers/ShootingMod.h"
#include "level/modifiers/ShopMod.h"
#include "level/modifiers/TimeMod.h"
#include "level/modifiers/WaitMod.h"

void RegisterModifierComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<TimeScaleController>("TimeScaleController");
    ComponentRegistry::Register<TimeMod>("TimeMod");
    RegisterCameraModifierComponents();
    // Stand-ins until their owners land.
    ComponentRegistry::Register<ShootingMod>("ShootingMod");
    ComponentRegistry::Register<CheckPointMod>("CheckPointMod");
    ComponentRegistry::Register<FinishMod>("FinishMod");
    ComponentRegistry::Register<ShopMod>("ShopMod");
    ComponentRegistry::Register<WaitMod>("WaitMod");
    ComponentRegistry::Register<CollectablesMod>("CollectablesMod");
    ComponentRegistry::Register<Hittable>("Hittable");
}
