/*
 * Puts the hazard component types into the engine's registry and passes the statics reset on to
 * the explosives.
 */
#include "combat/hazards/HazardComponents.h"

#include "combat/hazards/DestroyableIndicator.h"
#include "combat/hazards/EffectLifetime.h"
#include "combat/hazards/Explosive.h"
#include "engine/core/ComponentRegistry.h"

void RegisterHazardComponents() {
    ENGINE_REGISTER(Explosive, Mine, Implosion, Baloon, DestroyableIndicator, EffectLifetime);
}

void ResetHazardStatics() { Explosive::ResetStatics(); }
