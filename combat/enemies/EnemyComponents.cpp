#include "combat/enemies/EnemyComponents.h"

#include "combat/DroppableItem.h"
#include "combat/enemies/GlobalEffects.h"
#include "combat/enemies/HumanEnemy.h"
#include "combat/hazards/HazardComponents.h"
#include "engine/core/ComponentRegistry.h"

void RegisterEnemyComponents() {
    ENGINE_REGISTER(Threat, HumanEnemy, DroppableItem);
    RegisterHazardComponents();
}

void ResetEnemyStatics() {
    GlobalEffects::ResetStatics();
    ResetHazardStatics();
}
