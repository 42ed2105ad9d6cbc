#include "combat/enemies/EnemyComponents.h"

#include "combat/DroppableItem.h"
#include "combat/enemies/GlobalEffects.h"
#include "combat/enemies/HumanEnemy.h"
#include "combat/hazards/HazardComponents.h"
#include "engine/core/ComponentRegistry.h"

void RegisterEnemyComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Threat>("Threat");
    ComponentRegistry::Register<HumanEnemy>("HumanEnemy");
    ComponentRegistry::Register<DroppableItem>("DroppableItem");
    RegisterHazardComponents();
}

void ResetEnemyStatics() {
    GlobalEffects::ResetStatics();
    ResetHazardStatics();
}
