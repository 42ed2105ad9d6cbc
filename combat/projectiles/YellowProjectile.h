#pragma once
// A yellow shot is two bullets: this straight one and a homing `guidingBullet` launched with it
// from the same barrel, owner and damage.
#include <memory>

#include "combat/core/Projectile.h"
#include "engine/data/FieldList.h"

class YellowProjectile : public Projectile {
public:
    std::shared_ptr<engine::Template> guidingBullet;
    ENGINE_FIELDS_BASE(Projectile, guidingBullet)

    void Shoot(engine::GameObject& barrel, const engine::Vector3& direction, engine::GameObject* parent,
               float damage) override;
};
