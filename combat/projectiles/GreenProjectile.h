#pragma once
// A green shot shows a `cone` effect where it leaves the barrel.
#include <memory>

#include "combat/core/Projectile.h"
#include "engine/data/FieldList.h"

class GreenProjectile : public Projectile {
public:
    std::shared_ptr<engine::Template> cone;
    ENGINE_FIELDS_BASE(Projectile, cone)

    static constexpr float kConeLife = 0.3f;  // the cone is a still flash

    void Shoot(engine::GameObject& barrel, const engine::Vector3& direction, engine::GameObject* parent,
               float damage) override;
};
