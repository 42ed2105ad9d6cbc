/*
 * Registers the four gun component types with the engine in a single call.
 */
#include "combat/guns/GunComponents.h"

#include "combat/guns/BFGGun.h"
#include "combat/guns/GravityGun.h"
#include "combat/guns/Throwable.h"
#include "engine/core/ComponentRegistry.h"

void RegisterGunComponents() { ENGINE_REGISTER(GravityGun, Throwable, BFGGun, BFGBulletKill); }
