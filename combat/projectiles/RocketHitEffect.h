#pragma once
// A rocket's blast where it strikes: the rocket explosion sound, and `effect` created at the hit
// effect's place turned by `explosionAngle` degrees about `direction`. An explosive in the new
// object (a hittable) is set off by the projectile as if a bullet had struck it.
#include <memory>

#include "combat/core/ObjectHitEffect.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"

class RocketHitEffect : public ObjectHitEffect {
public:
    float explosionAngle = 90;
    engine::Vector3 direction{1, 0, 0};
    std::shared_ptr<engine::Template> effect;
    ENGINE_FIELDS(explosionAngle, direction, effect)

    bool OnHit() override;
};
