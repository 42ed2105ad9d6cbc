#pragma once
// The look and sound of a pickup being struck and collected: a hit effect, the glass sounds, the
// shell shrunk away, the drone hidden, an optional breaking-apart model thrown out from its
// "ExplosionPos", and a collect effect on arrival.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "foundation/SoundEffect.h"

class Projectile;

class CollectableEffect : public engine::Component {
public:
    using TemplatePtr = std::shared_ptr<engine::Template>;

    TemplatePtr explosion;
    engine::Ref<engine::GameObject> drone;
    TemplatePtr hiteffect;
    engine::Ref<engine::GameObject> disable;
    TemplatePtr collectEffect;
    float time = 0.2f;  // seconds for `disable` to shrink away
    std::shared_ptr<SoundEffect> hitByProjectile, glassBreak;
    ENGINE_FIELDS(explosion, drone, hiteffect, disable, collectEffect, time, hitByProjectile, glassBreak)

    static constexpr float kExplosionForce = 2000;
    static constexpr float kExplosionLife = 3;

    void OnHit(Projectile& projectile);
    void OnCollection();
};
