/*
 * Registers the drone and both spot movers with the engine's components.
 */
#include "combat/movers/MoverComponents.h"

#include "combat/movers/DroneEnemy.h"
#include "combat/movers/EnemyMover.h"
#include "engine/core/ComponentRegistry.h"

void RegisterMoverComponents() { ENGINE_REGISTER(DroneEnemy, EnemyMover, EnemyFlyer); }
