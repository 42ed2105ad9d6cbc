/*
 * Makes the four pickup component types known to the engine's component registry in a single call.
 */
#include "combat/pickups/PickupComponents.h"

#include "combat/pickups/CollectKill.h"
#include "combat/pickups/Collectable.h"
#include "combat/pickups/CollectableEffect.h"
#include "combat/pickups/TravelingObject.h"
#include "engine/core/ComponentRegistry.h"

void RegisterPickupComponents() { ENGINE_REGISTER(Collectable, TravelingObject, CollectableEffect, CollectKill); }
