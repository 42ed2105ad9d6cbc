/*
 * Registers the enemy component types with the engine and clears the static hook that PowerKill
 * falls back on.
 */
#include "combat/enemies/EnemyComponents.h"

#include "combat/enemies/DroppableItem.h"
#include "combat/enemies/HumanEnemy.h"
#include "combat/enemies/KillEffect.h"
#include "engine/core/ComponentRegistry.h"

void RegisterEnemyComponents() { ENGINE_REGISTER(HumanEnemy, DroppableItem); }

void ResetEnemyStatics() { KillEffect::addDefault = nullptr; }
