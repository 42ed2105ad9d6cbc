#pragma once
// A gun model's kill recorder: told of every projectile the gun fires and of every threat those
// projectiles strike. Its listener of the checkpoint and finish (the BFG) throws the recorded
// enemies back out at the spawner's position; the level declares that event with the spawner.
#include "engine/core/Component.h"
#include "level/modifiers/ISpawner.h"

class Projectile;
class Threat;

class GunKillTracker : public engine::Component {
public:
    static inline engine::Event<ISpawner*>& onSpawnableReached = ISpawner::onSpawnableReached;

    virtual void OnKill(Threat& /*threat*/) {}
    virtual void OnShoot(Projectile& /*projectile*/) {}
};
