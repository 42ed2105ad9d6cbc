/*
 * Hands the six component types of this group to the registry in one call, the checkpoint's marker
 * included, as it is a component too.
 */
#include "level/modifiers/EndModifierComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "level/modifiers/CheckPointMod.h"
#include "level/modifiers/CheckPointObject.h"
#include "level/modifiers/CollectablesMod.h"
#include "level/modifiers/FinishMod.h"
#include "level/modifiers/ShopMod.h"
#include "level/modifiers/WaitMod.h"

void RegisterEndModifierComponents() {
    ENGINE_REGISTER(CheckPointMod, CheckPointObject, FinishMod, ShopMod, WaitMod, CollectablesMod);
}
