#pragma once
// Stands in for the combat targets (enemies, hostages, barrels) until their owner lands: only what
// the path modifiers ask of a target, and the bullet that strikes it.
#include "engine/core/Component.h"

class Projectile;

class Hittable : public engine::Component {
public:
    // True once the target has been dealt with (killed, freed, exploded).
    virtual bool IsDone() const { return false; }
    // A bullet struck it; true when the bullet is used up.
    virtual bool OnHit(Projectile& /*projectile*/) { return false; }
};
