#pragma once
// One info line each time a hazard goes off (a blast, a trap switched off or fired, a prop broken),
// so a play's log shows which hazards its patterns held and how they were met.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "level/modifiers/Hittable.h"

inline void LogWentOff(const Hittable& hazard) {
    engine::Log::Info("Hazard: ", hazard.KindName(), " went off at ", hazard.GetGameObject().Path());
}
