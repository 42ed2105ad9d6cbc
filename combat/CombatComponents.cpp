#include "combat/CombatComponents.h"

#include "combat/Collectable.h"
#include "combat/GunComponents.h"
#include "combat/RewardComponents.h"
#include "combat/enemies/EnemyComponents.h"
#include "combat/spots/SpotComponents.h"
#include "engine/core/ComponentRegistry.h"

void RegisterCombatComponents() {
    ENGINE_REGISTER(Collectable);
    RegisterGunComponents();
    RegisterEnemyComponents();
    RegisterSpotComponents();
    RegisterRewardComponents();
}

void ResetCombatStatics() {
    ResetGunStatics();
    ResetRewardStatics();
    ResetEnemyStatics();
    ResetSpotStatics();
}
