/*
 * Registers the projectile kinds and the rocket's hit effect with the component registry. The
 * types are named one by one, so a new kind needs its include and an entry in this list.
 */
#include "combat/projectiles/ProjectileComponents.h"

#include "combat/projectiles/GreenProjectile.h"
#include "combat/projectiles/GuidingProjectile.h"
#include "combat/projectiles/OnlyEnemyProjectile.h"
#include "combat/projectiles/OrangeProjectile.h"
#include "combat/projectiles/RocketHitEffect.h"
#include "combat/projectiles/VioletProjectile.h"
#include "combat/projectiles/YellowProjectile.h"
#include "engine/core/ComponentRegistry.h"

void RegisterProjectileComponents() {
    ENGINE_REGISTER(VioletProjectile, YellowProjectile, GreenProjectile, GuidingProjectile, OnlyEnemyProjectile,
                    OrangeProjectile, RocketHitEffect);
}
