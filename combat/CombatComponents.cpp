#include "combat/CombatComponents.h"

#include "combat/core/CoreComponents.h"
#include "combat/enemies/EnemyComponents.h"
#include "combat/guns/GunComponents.h"
#include "combat/hazards/HazardComponents.h"
#include "combat/indicators/IndicatorComponents.h"
#include "combat/kills/KillComponents.h"
#include "combat/movers/MoverComponents.h"
#include "combat/pickups/PickupComponents.h"
#include "combat/projectiles/ProjectileComponents.h"
#include "combat/spots/SpotComponents.h"
#include "combat/tokens/TokenComponents.h"
#include "combat/traps/TrapComponents.h"

// Each room registers its own types and resets its own statics; a room's reset runs after the
// rooms below it, so a higher room may fill a hook that a lower one empties.
void RegisterCombatComponents() {
    RegisterCoreComponents();
    RegisterEnemyComponents();
    RegisterSpotComponents();
    RegisterHazardComponents();
    RegisterKillComponents();
    RegisterTrapComponents();
    RegisterMoverComponents();
    RegisterGunComponents();
    RegisterProjectileComponents();
    RegisterIndicatorComponents();
    RegisterPickupComponents();
    RegisterTokenComponents();
}

void ResetCombatStatics() {
    ResetCoreStatics();
    ResetEnemyStatics();
    ResetSpotStatics();
    ResetHazardStatics();
    ResetKillStatics();
    ResetIndicatorStatics();
    ResetTokenStatics();
}
