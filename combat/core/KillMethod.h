#pragma once
// A way a projectile finishes what it struck, carried on the projectile's template (on its object
// or below it). The projectile's kill step runs every one of them, in order, after the plain
// damage of a hit on a living human enemy, whether the hit killed or not; each decides for itself.
// Only the least the guns need is here: the family of kill methods grows on this base.
#include "engine/core/Component.h"

namespace engine {
class Collider;
}
class Projectile;

class KillMethod : public engine::Component {
public:
    // `other` is the struck collider; true when the kill method acted on the hit.
    virtual bool Kill(engine::Collider& other, Projectile& projectile) = 0;
};

// A threat that kill methods finish (the human enemies), found on the struck collider's parents:
// the kill step runs only when it was living as the bullet struck.
class IKillMethodTarget {
public:
    virtual ~IKillMethodTarget() = default;
    virtual bool IsLivingTarget() const = 0;
};
