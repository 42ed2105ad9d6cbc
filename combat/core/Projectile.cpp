/*
 * Carries one shot from the barrel to its end. Shoot places and launches the bullet and records
 * its start, Update measures the distance flown from there, and each trigger contact goes through
 * CheckCollisions, which picks a branch by layer. Two flags steer this: _active says whether the
 * bullet can still hurt, and ended_ says that DestroyObject has already arranged the removal.
 * Branches that finish the bullet do so through DestroyObject, which therefore tolerates repeated
 * calls.
 */
#include "combat/core/Projectile.h"

#include <cmath>

#include "combat/core/GlobalEffects.h"
#include "combat/core/KillMethod.h"
#include "combat/core/ObjectHitEffect.h"
#include "combat/core/PhysicsEnvironment.h"
#include "combat/core/Threat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Tweens.h"
#include "foundation/TapticEngine.h"
#include "foundation/Utilities.h"
#include "level/camera/PowerEvents.h"
#include "level/hero/Player.h"
#include "level/modifiers/Hittable.h"

using engine::Vector3;

void Projectile::Awake() { _rb = GetComponent<engine::Rigidbody>(); }

void Projectile::OnEnable() {
    powerSubscription_ = PowerEvents::OnPowerActivated.Subscribe([this] { Deactivate(); });
}

void Projectile::OnDisable() { powerSubscription_ = {}; }

engine::GameObject* Projectile::GetParent() const { return _parent.Get(); }

bool Projectile::CheckLayer(const engine::Collider& collider, std::string_view name) {
    return collider.GetGameObject().Layer() == engine::Layers::NameToLayer(name);
}

void Projectile::Shoot(engine::GameObject& barrel, const Vector3& direction, engine::GameObject* parent, float damage) {
    _parent = parent;
    _damage = damage;
    Vector3 start = barrel.GetTransform().Position();
    start.z = 0;
    GetTransform().SetPosition(start);
    // The body gets the same position as the transform, so physics and the drawn object start from
    // one place.
    if (engine::Rigidbody* body = _rb.Get()) body->SetPosition(start);
    MoveTowards(direction);
    _startingPos = start;
    // Set after _startingPos, since Update and CheckCollisions measure the distance only once this
    // is true.
    _shot = true;
}

// Turns the bullet and sets its velocity, both at launch and after a bounce. The direction is not
// normalized here, so its length scales the speed: length 1 gives 50 at the default. A zero
// direction keeps the old rotation and stops the bullet.
void Projectile::MoveTowards(const Vector3& direction) {
    if (glm::length(direction) > 0) {
        const engine::Quaternion look = engine::Quaternions::LookRotation(direction, engine::Vectors::Right);
        GetTransform().SetRotation(look);
        if (engine::Rigidbody* body = _rb.Get()) body->SetRotation(look);
    }
    if (engine::Rigidbody* body = _rb.Get()) body->SetVelocity(direction * speed);
}

void Projectile::Update() {
    if (!_shot) return;
    const float distance = glm::distance(GetTransform().Position(), _startingPos);
    // With the default reach of 7.5, the bullet turns harmless past 7.5 units and its removal is
    // requested past 15.
    if (_active && distance > flyDistance) _active = false;
    if (distance > 2 * flyDistance) DestroyObject(2);
}

void Projectile::DestroyObject(float time) {
    engine::GameObject& object = GetGameObject();
    if (engine::Transform* trail = GetTransform().Find("Trail")) {
        // Detached with its world placement kept, so the trail outlives the bullet and fades where
        // it was drawn. A later call no longer finds it under this object.
        trail->SetParent(nullptr, true);
        for (engine::TrailRenderer* renderer : trail->GetGameObject().GetComponentsInChildren<engine::TrailRenderer>(true)) {
            renderer->emitting = false;
            const engine::Ref<engine::TrailRenderer> ref(renderer);
            auto width = [ref](float w) {
                if (engine::TrailRenderer* r = ref.Get()) r->startWidth = r->endWidth = w;
            };
            engine::Tweens::FromTo(width, renderer->startWidth, 0.0f, kTrailShrink)
                .SetDelay(trailDisappearDelay)
                .SetTarget(renderer);
        }
        // Waits for the delay and the shrink together: with a delay of 0 the trail goes after 0.2
        // seconds.
        engine::Destroy(&trail->GetGameObject(), trailDisappearDelay + kTrailShrink);
    }
    if (ended_) return;  // the removal (or the debris) is already on its way
    ended_ = true;
    engine::Collider* solid = physicsCollider.Get();
    if (destroyOnEnvHit || !solid) {
        engine::Destroy(&object, time);
        return;
    }
    // The debris path: the object leaves its bullet layer, becomes solid and falls. This component
    // goes after `time`, while the object itself stays for kDebrisLife.
    Utilities::SetLayer(object, "Gun");
    solid->SetEnabled(true);
    if (engine::Rigidbody* body = _rb.Get()) body->useGravity = true;
    engine::Destroy(&object, kDebrisLife);
    engine::Destroy(this, time);
}

bool Projectile::IsOwner(const engine::Collider& collider) const {
    // A bullet without an owner, or whose owner is gone, belongs to nobody, so this returns false
    // and it can hit anyone.
    const engine::GameObject* owner = _parent.Get();
    return owner && collider.GetTransform().IsChildOf(owner->GetTransform());
}

void Projectile::OnHitObject() {
    if (!hitObjectEffect) return;
    if (engine::GameObject* effect =
            engine::Instantiate(hitObjectEffect.get(), GetTransform().Position(), GetTransform().Rotation(), nullptr))
        engine::Destroy(effect, kHitEffectLife);
}

void Projectile::CheckCollisions(engine::Collider& collider) {
    if (ended_) return;
    if (CheckLayer(collider, "Default")) {
        HitLevelGeometry();
        return;
    }
    // A physics step may carry it past its reach and report a contact before Update notices.
    if (_shot && _active && glm::distance(GetTransform().Position(), _startingPos) > flyDistance) _active = false;
    // Level geometry was handled above, so a spent bullet still ends on a wall; the branches below
    // ignore it.
    if (!_active) return;
    const bool owner = IsOwner(collider);
    if (CheckLayer(collider, "Player")) {
        Player* hero = collider.GetComponentInParent<Player>();
        if (hero && !owner && hero->IsAlive()) {
            hero->OnShot(GetTransform().Forward(), GetTransform().Position());
            GlobalEffects::SpawnBloodEffect(GetTransform().Position(), GetTransform().Forward(), false);
        }
        // Returns without DestroyObject, so striking the hero does not end the bullet here.
        return;
    }
    if (CheckLayer(collider, "Enemy")) {
        if (collider.GetComponentInParent<Threat>() && !owner) KillEnemy(collider);
        return;
    }
    if (CheckLayer(collider, "Explodable")) {
        // An explosive or destroyable is told it was struck; the blow is felt in the hand.
        if (Hittable* target = collider.GetComponentInParent<Hittable>(); target && !owner) {
            // The target's answer decides whether the bullet ends; the haptic pulse comes either
            // way.
            if (target->OnHit(*this)) DestroyObject(0);
            TapticEngine::TriggerHeavy();
        }
        return;
    }
    if (CheckLayer(collider, "PhysicsEnvironment")) {
        HitProp(collider);
        return;
    }
    if (CheckLayer(collider, "Hittable")) {
        // The target is looked up on the collider's rigidbody, not on its parents as in the
        // branches above.
        engine::Rigidbody* body = collider.attachedRigidbody();
        if (!body || owner) return;
        if (Hittable* target = body->GetComponent<Hittable>(); target && target->OnHit(*this)) DestroyObject(0);
    }
}

void Projectile::HitLevelGeometry() {
    OnHitObject();
    if (riccochet) riccochet->Play();
    HitObjectEffect();
    DestroyObject(0);
}

void Projectile::HitProp(engine::Collider& collider) {
    OnHitObject();
    PhysicsEnvironment* prop = collider.GetComponentInParent<PhysicsEnvironment>();
    if (prop) prop->OnProjectileHit(*this, collider);
    // A ricochet prop has already redirected the bullet, so it flies on; any other prop, or a
    // collider without one, ends it.
    if (!prop || !prop->ricochet) DestroyObject(0);
}

void Projectile::KillEnemy(engine::Collider& collider) {
    const IKillMethodTarget* target = collider.GetComponentInParent<IKillMethodTarget>();
    // Read before the damage, which may kill the target; otherwise the kill methods would be
    // skipped on the very hit that killed.
    const bool living = target && target->IsLivingTarget();
    DefaultKillDamage(collider);
    if (!living) return;
    // Every kill method, whether the hit killed or not: each decides for itself.
    for (KillMethod* method : GetGameObject().GetComponentsInChildren<KillMethod>(true)) method->Kill(collider, *this);
}

void Projectile::DefaultKillDamage(engine::Collider& collider) {
    if (Threat* threat = collider.GetComponentInParent<Threat>()) threat->Damage(*this, collider);
}

bool Projectile::HitObjectEffect() {
    const std::vector<ObjectHitEffect*> effects = GetGameObject().GetComponentsInChildren<ObjectHitEffect>(true);
    bool used = effects.empty();
    // OnHit stands first in the expression so that each effect runs even after one returned true.
    // With no effects at all the hit counts as used.
    for (ObjectHitEffect* effect : effects) used = effect->OnHit() || used;
    return used;
}
