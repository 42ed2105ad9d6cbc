#pragma once
// Every bullet, the hero's and the enemies' alike: it starts in the plane z = 0, flies straight at
// a fixed speed, becomes harmless past `flyDistance` and is removed past twice that. When its
// trigger touches a collider it decides what it hit by that collider's layer, in a fixed order
// (level geometry, the hero, a threat, an explosive, a ricochet prop, a hittable) and hands the
// hit on. It never hits its owner. Hits come from the physics contact callbacks.
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "foundation/SoundEffect.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

class Projectile : public engine::Component, public engine::CollisionCallbacks {
public:
    float speed = 50;
    std::shared_ptr<SoundEffect> riccochet;             // it strikes level geometry
    std::shared_ptr<engine::Template> hitObjectEffect;  // where it strikes geometry or a prop
    float trailDisappearDelay = 0;
    bool impale = false;
    bool destroyOnEnvHit = true;  // clear: it drops as debris when it ends
    engine::Ref<engine::Collider> physicsCollider;  // the solid collider of the debris
    float flyDistance = 7.5f;
    ENGINE_FIELDS(speed, riccochet, hitObjectEffect, trailDisappearDelay, impale, destroyOnEnvHit, physicsCollider, flyDistance)

    // Debris lies this long before it goes; trails shrink away over kTrailShrink.
    static constexpr float kDebrisLife = 5;
    static constexpr float kTrailShrink = 0.2f;
    static constexpr float kHitEffectLife = 0.1f;  // the hit effect is a still model

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override { CheckCollisions(other); }

    virtual void CheckCollisions(engine::Collider& collider);
    virtual void DefaultKillDamage(engine::Collider& collider);
    virtual void KillEnemy(engine::Collider& collider);
    virtual bool HitObjectEffect();
    virtual void Shoot(engine::GameObject& barrel, const engine::Vector3& direction, engine::GameObject* parent,
                       float damage);
    virtual void MoveTowards(const engine::Vector3& direction);

    static bool CheckLayer(const engine::Collider& collider, std::string_view name);
    void OnHitObject();
    void DestroyObject(float time);
    void Deactivate() { _active = false; }
    void Activate() { _active = true; }
    bool IsActive() const { return _active; }
    bool IsShot() const { return _shot; }

    engine::Rigidbody* GetRigidBody() const { return _rb.Get(); }
    void SetForceMultiplier(float value) { _forceMultiplier = value; }
    float GetForceMultiplier() const { return _forceMultiplier; }
    float GetDamage() const { return _damage; }
    engine::GameObject* GetParent() const;
    const engine::Vector3& StartingPos() const { return _startingPos; }

protected:
    // Whether `collider` belongs to the owner (on or below it).
    bool IsOwner(const engine::Collider& collider) const;
    // The dispatch's steps that the kinds reuse: level geometry (the effect, the ricochet sound,
    // the hit effects, the end) and a physical prop (pushed; the bullet bounces or ends).
    void HitLevelGeometry();
    void HitProp(engine::Collider& collider);
    bool IsEnded() const { return ended_; }

private:

    engine::Ref<engine::GameObject> _parent;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Vector3 _startingPos{0, 0, 0};
    bool _active = true;
    float _damage = 1;
    float _forceMultiplier = 1;
    bool _shot = false;
    bool ended_ = false;  // DestroyObject ran; the removal is on its way
    engine::Subscription powerSubscription_;
};
