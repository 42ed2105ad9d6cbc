/*
 * Schedules the object's own destruction from Start, after the configured delay.
 */
#include "combat/hazards/EffectLifetime.h"

#include "engine/core/GameObject.h"

void EffectLifetime::Start() { engine::Destroy(&GetGameObject(), seconds); }
