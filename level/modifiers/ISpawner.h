#pragma once
// A point of the level where a gun that records its kills throws them back out (the checkpoint and
// the finish). Raised through GunKillTracker::onSpawnableReached.
namespace engine {
class Transform;
}

class ISpawner {
public:
    virtual ~ISpawner() = default;
    // The place to throw the recorded enemies out at; null when the pattern sets none.
    virtual engine::Transform* GetSpawnPosition() = 0;
};
