#pragma once
// A green shot shows a `cone` effect where it leaves the barrel.
#include <memory>

#include "combat/Projectile.h"

class GreenProjectile : public Projectile {
public:
    std::shared_ptr<engine::Template> cone;
    template <class V> void VisitFields(V& v) {
        Projectile::VisitFields(v);
        v("cone", cone);
    }
    template <class V> void VisitFields(V& v) const {
        Projectile::VisitFields(v);
        v("cone", cone);
    }

    static constexpr float kConeLife = 0.3f;  // the cone is a still flash

    void Shoot(engine::GameObject& barrel, const engine::Vector3& direction, engine::GameObject* parent,
               float damage) override;
};
