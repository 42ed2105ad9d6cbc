#include "combat/CombatComponents.h"

#include "combat/Collectable.h"
#include "combat/EnemySpot.h"
#include "combat/GunComponents.h"
#include "combat/RewardComponents.h"
#include "combat/enemies/EnemyComponents.h"
#include "engine/core/ComponentRegistry.h"

void RegisterCombatComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<EnemySpot>("EnemySpot");
    ComponentRegistry::Register<Collectable>("Collectable");
    RegisterGunComponents();
    RegisterRewardComponents();
    RegisterEnemyComponents();
}

void ResetCombatStatics() {
    ResetEnemyStatics();
    ResetRewardStatics();
}
