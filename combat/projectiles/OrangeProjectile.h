#pragma once
// A mind-control bullet: a human enemy it strikes while another enemy of the hero's pattern lives
// turns to shoot a living other one, drawn at random, and takes no damage (the bullet flies on).
// With no other living enemy, or on a threat that is no human enemy, it damages as usual.
#include "combat/core/Projectile.h"

class OrangeProjectile : public Projectile {
public:
    void CheckCollisions(engine::Collider& collider) override;
};
