#include "combat/GunComponents.h"

#include "combat/Gun.h"
#include "combat/PhysicsEnvironment.h"
#include "combat/Projectile.h"
#include "combat/Weapons.h"
#include "engine/core/ComponentRegistry.h"

void RegisterGunComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Weapons>("Weapons");
    ComponentRegistry::Register<Gun>("Gun");
    ComponentRegistry::Register<Projectile>("Projectile");
    ComponentRegistry::Register<PhysicsEnvironment>("PhysicsEnvironment");
}
