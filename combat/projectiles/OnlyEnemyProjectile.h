#pragma once
// A bullet for human enemies only: it flies half the usual distance, ends on level geometry,
// bounces off or pushes props, and passes through the hero, explosives, hittables, drones and
// hostages.
#include "combat/core/Projectile.h"

class OnlyEnemyProjectile : public Projectile {
public:
    void Awake() override;
    void CheckCollisions(engine::Collider& collider) override;
};
