#pragma once
// A point of the level where a gun that records its kills throws them back out (the checkpoint and
// the finish), and the event they raise when the hero reaches them. The level declares both so
// that it never includes the guns; the gun's kill recorder listens (GunKillTracker names the
// event onSpawnableReached too). The spawner is valid for the call.
#include "engine/core/Event.h"

namespace engine {
class Transform;
}

class ISpawner {
public:
    virtual ~ISpawner() = default;
    // The place to throw the recorded enemies out at; null when the pattern sets none.
    virtual engine::Transform* GetSpawnPosition() = 0;

    static inline engine::Event<ISpawner*> onSpawnableReached;
};
