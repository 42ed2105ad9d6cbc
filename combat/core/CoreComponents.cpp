/*
 * Enters the shared combat types in the component registry and resets the statics of the gun set
 * and the blood effect.
 */
#include "combat/core/CoreComponents.h"

#include "combat/core/GlobalEffects.h"
#include "combat/core/Gun.h"
#include "combat/core/GunChargeEffect.h"
#include "combat/core/PhysicsEnvironment.h"
#include "combat/core/Projectile.h"
#include "combat/core/Shell.h"
#include "combat/core/Threat.h"
#include "combat/core/Weapons.h"
#include "engine/core/ComponentRegistry.h"

void RegisterCoreComponents() {
    ENGINE_REGISTER(Threat, Weapons, Gun, GunChargeEffect, Shell, Projectile, PhysicsEnvironment);
}

// GlobalEffects is reset here though it is not registered above: it is no component, only static
// functions and data.
void ResetCoreStatics() {
    Weapons::ResetStatics();
    GlobalEffects::ResetStatics();
}
