#include "combat/spots/SpotComponents.h"

#include "combat/spots/EnemySpot.h"
#include "combat/spots/Hostage.h"
#include "combat/spots/HostageSpot.h"
#include "combat/spots/ShowWhenVisible.h"
#include "engine/core/ComponentRegistry.h"

void RegisterSpotComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ObjectSpot>("ObjectSpot");
    ComponentRegistry::Register<EnemySpot>("EnemySpot");
    ComponentRegistry::Register<DroneSpot>("DroneSpot");
    ComponentRegistry::Register<HostageSpot>("HostageSpot");
    ComponentRegistry::Register<Hostage>("Hostage");
    ComponentRegistry::Register<ShowWhenVisible>("ShowWhenVisible");
}

void ResetSpotStatics() {
    EnemySpot::ResetStatics();
}
