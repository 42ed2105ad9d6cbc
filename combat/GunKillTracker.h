#pragma once
// Stands in for the gun's kill recorder until the guns land: only the event the checkpoint and
// finish modifiers raise when the hero reaches them (its listener, a gun that keeps its kills,
// throws them out at the spawner's position). The spawner is valid for the call.
#include "engine/core/Event.h"

class ISpawner;

class GunKillTracker {
public:
    static inline engine::Event<ISpawner*> onSpawnableReached;
};
