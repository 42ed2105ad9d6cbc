/*
 * Enters the guns, their projectiles and the props that bullets bounce off in the component
 * registry, in one call.
 */
#include "combat/GunComponents.h"

#include "combat/Gun.h"
#include "combat/PhysicsEnvironment.h"
#include "combat/Projectile.h"
#include "combat/Weapons.h"
#include "combat/guns/BFGGun.h"
#include "combat/guns/GravityGun.h"
#include "combat/guns/GunChargeEffect.h"
#include "combat/guns/Shell.h"
#include "combat/guns/Throwable.h"
#include "combat/projectiles/GreenProjectile.h"
#include "combat/projectiles/GuidingProjectile.h"
#include "combat/projectiles/OnlyEnemyProjectile.h"
#include "combat/projectiles/OrangeProjectile.h"
#include "combat/projectiles/RocketHitEffect.h"
#include "combat/projectiles/VioletProjectile.h"
#include "combat/projectiles/YellowProjectile.h"
#include "engine/core/ComponentRegistry.h"

void RegisterGunComponents() {
    // A new gun or projectile type needs its header included above as well as its name here.
    // BFGBulletKill has no header named after it in that list; it comes in through one of the
    // others.
    ENGINE_REGISTER(Weapons, Gun, GravityGun, Throwable, GunChargeEffect, Shell, BFGGun, BFGBulletKill, Projectile,
                    VioletProjectile, YellowProjectile, GreenProjectile, GuidingProjectile, OnlyEnemyProjectile,
                    OrangeProjectile, RocketHitEffect, PhysicsEnvironment);
}
