#pragma once
// An explosive barrel and its kinds. A shot sets it off on the next frame; its blast damages every
// threat in `radius` once, sets off the other explosives it reaches `nextExplosionDelay` later
// (the waiting routine runs on the reached explosive, so it ends with that object), and pushes
// loose particles and environment bodies.
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "combat/core/IExplosion.h"
#include "combat/spots/ISpotCarrier.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "engine/time/Routine.h"
#include "foundation/SoundEffect.h"
#include "level/modifiers/Hittable.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine
class EnemySpot;
class HumanEnemy;
namespace engine {
class Animator;
}

class Explosive : public Hittable, public IExplosion {
public:
    // Raised by every explosion.
    static inline engine::Event<Explosive*> OnExploded;

    int damage = 5;
    float radius = 2;
    float power = 5000;
    float nextExplosionDelay = 0.1f;  // a reached explosive goes off this long after
    std::shared_ptr<engine::Template> explosionEffect;  // removed kEffectLife later
    std::shared_ptr<engine::Template> destroyable;      // debris that stays
    std::shared_ptr<SoundEffect> boomSfx;
    bool trackExplosions = true;  // raises the hit event
    ENGINE_FIELDS_BASE(Hittable, damage, radius, power, nextExplosionDelay, explosionEffect, destroyable, boomSfx,
                       trackExplosions)

    static constexpr float kEffectLife = 2;

    void Awake() override;
    bool OnHit(Projectile& projectile) override;
    std::string_view KindName() const override { return "Explosive"; }
    virtual void Explode();
    // The colliders in the sphere of `radius` around `position`.
    virtual std::vector<engine::Collider*> AreaDamageEnemies(const engine::Vector3& position);
    // A threat this explosion killed: its bodies are thrown.
    void ApplyForce(Threat& killed) override;
    engine::Vector3 ExplosionCentre() const override;
    float ExplosionPower() const override { return power; }
    float ExplosionRadius() const override { return radius; }
    int ExplosionDamage() const override { return damage; }

    // Goes off after `delay` seconds with no done mark and no projectile.
    void OnHit(float delay);
    engine::Routine ExplodeWithDelay(float delay);
    bool HasExploded() const { return _exploded; }

    // The blast's random factors, apart from the level's seed.
    static std::mt19937& Random();
    static void ResetStatics();

protected:
    // Explode, damage around and remove the object, once.
    void GoOff();

    engine::Ref<engine::Collider> _collider;

private:
    bool _exploded = false;
};

// A barrel that also goes off when the hero or a threat comes within `proximityRadius`.
class Mine : public Explosive {
public:
    float proximityRadius = 1;
    ENGINE_FIELDS_BASE(Explosive, proximityRadius)

    std::string_view KindName() const override { return "Mine"; }
    void FixedUpdate() override;
};

// A balloon carrying an enemy spot: it bobs, flies off when its rider is gone, and when shot bursts
// (the bullet flies on) leaving the spot in the level.
class Baloon : public Explosive, public ISpotCarrier {
public:
    float floatingY = 0.1f;
    ENGINE_FIELDS_BASE(Explosive, floatingY)

    static constexpr float kBobTime = 1;
    static constexpr float kFlyAwayAcceleration = 200;

    std::string_view KindName() const override { return "Baloon"; }
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    bool OnHit(Projectile& projectile) override;
    std::vector<engine::Collider*> AreaDamageEnemies(const engine::Vector3& position) override;
    bool IsFlyingAway() const { return _flyAway; }
    void HideWithSpot() override;

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<EnemySpot> _spot;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Tween _bob;
    bool _flyAway = false;
    bool _init = false;
    bool _burst = false;
};

// Damages the human enemies around it once each, and pulls the ones it kills into its centre.
class Implosion : public Explosive {
public:
    static constexpr float kPullTime = 0.5f;
    static constexpr float kRemoveDelay = 1;
    static constexpr int kPulledBone = 1;

    std::string_view KindName() const override { return "Implosion"; }
    std::vector<engine::Collider*> AreaDamageEnemies(const engine::Vector3& position) override;
    void ApplyForce(Threat& killed) override;
    // The enemy loses gravity, its bone kPulledBone is moved to `centre` + (0, 0, -1) and then it
    // is hidden and removed.
    static void Pull(HumanEnemy& enemy, const engine::Vector3& centre);
};
