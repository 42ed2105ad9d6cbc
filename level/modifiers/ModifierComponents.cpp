#include "level/modifiers/ModifierComponents.h"

#include "level/modifiers/Hittable.h"
#include "engine/core/ComponentRegistry.h"
#include "level/modifiers/CameraModifierComponents.h"
#include "level/modifiers/EndModifierComponents.h"
#include "level/modifiers/ShootingMod.h"
#include "level/modifiers/TimeMod.h"

void RegisterModifierComponents() {
    ENGINE_REGISTER(TimeMod);
    RegisterEndModifierComponents();
    RegisterCameraModifierComponents();
    // The shooting window and the plain hittable, which the path modifiers test.
    ENGINE_REGISTER(ShootingMod, Hittable);
}
