/*
 * Registers WorldController with the engine and passes the static reset on to it.
 */
#include "level/world/WorldComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "level/world/WorldController.h"

void RegisterWorldComponents() { ENGINE_REGISTER(WorldController); }

void ResetWorldStatics() { WorldController::ResetStatics(); }
