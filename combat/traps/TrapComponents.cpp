/*
 * Hands the six trap component types to the engine's component registry.
 */
#include "combat/traps/TrapComponents.h"

#include "combat/traps/Traps.h"
#include "engine/core/ComponentRegistry.h"

void RegisterTrapComponents() { ENGINE_REGISTER(LaserBeam, LaserTrap, ArrowShooter, Hanger, Destroyable, HeadHit); }
