#pragma once
// A bullet that splits when it kills: a killing hit on a living human enemy releases
// `projectileMultiplier` pairs of `splitProjectile`, turned by ±`splitAngle` × i degrees about the
// world's z axis (with the defaults four bullets at −45, +45, −90 and +90). A hit that only
// wounds, or one on a dead enemy, does not split.
#include <memory>

#include "combat/core/Projectile.h"
#include "engine/data/FieldList.h"

class VioletProjectile : public Projectile {
public:
    std::int32_t projectileMultiplier = 2;
    float splitAngle = 45;
    std::shared_ptr<engine::Template> splitProjectile;
    ENGINE_FIELDS_BASE(Projectile, projectileMultiplier, splitAngle, splitProjectile)

    void KillEnemy(engine::Collider& collider) override;

private:
    void Split();

    bool _canBeActive = false;
};
