/*
 * Registers the spot component types with the engine, and clears the static state of EnemySpot
 * through its own reset.
 */
#include "combat/spots/SpotComponents.h"

#include "combat/spots/EnemySpot.h"
#include "combat/spots/Hostage.h"
#include "combat/spots/HostageSpot.h"
#include "combat/spots/ShowWhenVisible.h"
#include "engine/core/ComponentRegistry.h"

void RegisterSpotComponents() {
    ENGINE_REGISTER(ObjectSpot, EnemySpot, DroneSpot, HostageSpot, Hostage, ShowWhenVisible);
}

void ResetSpotStatics() {
    EnemySpot::ResetStatics();
}
