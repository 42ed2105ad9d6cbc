#pragma once
// A yellow shot is two bullets: this straight one and a homing `guidingBullet` launched with it
// from the same barrel, owner and damage.
#include <memory>

#include "combat/Projectile.h"

class YellowProjectile : public Projectile {
public:
    std::shared_ptr<engine::Template> guidingBullet;
    template <class V> void VisitFields(V& v) {
        Projectile::VisitFields(v);
        v("guidingBullet", guidingBullet);
    }
    template <class V> void VisitFields(V& v) const {
        Projectile::VisitFields(v);
        v("guidingBullet", guidingBullet);
    }

    void Shoot(engine::GameObject& barrel, const engine::Vector3& direction, engine::GameObject* parent,
               float damage) override;
};
