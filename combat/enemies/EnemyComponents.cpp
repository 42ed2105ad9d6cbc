#include "combat/enemies/EnemyComponents.h"

#include "combat/DroppableItem.h"
#include "combat/Explosive.h"
#include "combat/enemies/GlobalEffects.h"
#include "combat/enemies/HumanEnemy.h"
#include "engine/core/ComponentRegistry.h"

void RegisterEnemyComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Threat>("Threat");
    ComponentRegistry::Register<HumanEnemy>("HumanEnemy");
    ComponentRegistry::Register<Explosive>("Explosive");
    ComponentRegistry::Register<DroppableItem>("DroppableItem");
}

void ResetEnemyStatics() { GlobalEffects::ResetStatics(); }
