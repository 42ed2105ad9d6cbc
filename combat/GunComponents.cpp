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
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Weapons>("Weapons");
    ComponentRegistry::Register<Gun>("Gun");
    ComponentRegistry::Register<GravityGun>("GravityGun");
    ComponentRegistry::Register<Throwable>("Throwable");
    ComponentRegistry::Register<GunChargeEffect>("GunChargeEffect");
    ComponentRegistry::Register<Shell>("Shell");
    ComponentRegistry::Register<BFGGun>("BFGGun");
    ComponentRegistry::Register<BFGBulletKill>("BFGBulletKill");
    ComponentRegistry::Register<Projectile>("Projectile");
    ComponentRegistry::Register<VioletProjectile>("VioletProjectile");
    ComponentRegistry::Register<YellowProjectile>("YellowProjectile");
    ComponentRegistry::Register<GreenProjectile>("GreenProjectile");
    ComponentRegistry::Register<GuidingProjectile>("GuidingProjectile");
    ComponentRegistry::Register<OnlyEnemyProjectile>("OnlyEnemyProjectile");
    ComponentRegistry::Register<OrangeProjectile>("OrangeProjectile");
    ComponentRegistry::Register<RocketHitEffect>("RocketHitEffect");
    ComponentRegistry::Register<PhysicsEnvironment>("PhysicsEnvironment");
}
