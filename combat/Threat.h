#pragma once
// Stands in for the threats until the combat code lands: the lives a boss fight sets, and the
// damage a projectile deals (each projectile counts once; at 0 lives the threat is done).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "level/modifiers/Hittable.h"

namespace engine {
class Collider;
}
class Projectile;

class Threat : public Hittable {
public:
    int lives = 1;  // hit points left
    ENGINE_FIELDS(lives)

    virtual void SetLives(int value) { lives = value; }
    // The projectile's damage, once per projectile; false when it had already hit or the threat
    // was done.
    virtual bool Damage(Projectile& projectile, engine::Collider& collider);
    bool IsDone() const override { return lives <= 0; }

private:
    std::vector<engine::Ref<Projectile>> hitBy_;
};
