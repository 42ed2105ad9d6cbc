#include "combat/CombatComponents.h"

#include "combat/Collectable.h"
#include "combat/EnemySpot.h"
#include "combat/GunComponents.h"
#include "combat/Threat.h"
#include "engine/core/ComponentRegistry.h"

void RegisterCombatComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Threat>("Threat");
    ComponentRegistry::Register<EnemySpot>("EnemySpot");
    ComponentRegistry::Register<Collectable>("Collectable");
    RegisterGunComponents();
}

// The stand-ins keep no mutable static yet; the combat code lists its own here.
void ResetCombatStatics() {}
