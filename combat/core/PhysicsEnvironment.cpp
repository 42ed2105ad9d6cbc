/*
 * Settles both sides of a bullet's hit on a prop, and what happens when the prop itself runs into
 * something. A bullet arrives through OnProjectileHit, which may redirect it and then pushes the
 * prop; solid contacts arrive through OnCollisionEnter, which may pass the hit to a threat and
 * picks a sound by layer.
 */
#include "combat/core/PhysicsEnvironment.h"

#include "combat/core/Projectile.h"
#include "combat/core/Threat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/SoundEffect.h"
#include "foundation/Utilities.h"

void PhysicsEnvironment::Start() {
    _rb = GetComponent<engine::Rigidbody>();
    Utilities::SetLayer(GetGameObject(), "PhysicsEnvironment");
    EnvironmentObject::Start();
}

void PhysicsEnvironment::OnProjectileHit(Projectile& projectile, engine::Collider& collider) {
    const engine::Transform& t = projectile.GetTransform();
    const engine::Vector3 point = collider.ClosestPoint(t.Position());
    engine::Rigidbody* body = projectile.GetRigidBody();
    // Copied before the bounce, because MoveTowards replaces the body's velocity and the push
    // below needs the incoming one.
    const engine::Vector3 velocity = body ? body->velocity() : engine::Vector3(0, 0, 0);
    if (ricochet) {
        static const std::uint32_t kMask = engine::Layers::Mask({"PhysicsEnvironment"});
        engine::RaycastHit hit;
        const engine::Vector3 forward = t.Forward();
        // The bullet may already overlap the surface, so the ray starts 2 units back and, being 5
        // long, reaches 3 units ahead of it. A zero velocity is excluded because it cannot be
        // normalized.
        if (engine::Physics::Raycast(t.Position() - kReflectBack * forward, forward, hit, kReflectRay, kMask,
                                     engine::QueryTriggerInteraction::Ignore) &&
            glm::length(velocity) > 0) {
            projectile.MoveTowards(glm::normalize(glm::reflect(velocity, hit.normal)));
            if (reflectSound) reflectSound->Play();
        }
    }
    if (engine::Rigidbody* own = _rb.Get(); own && !own->isKinematic)
        own->AddForceAtPosition(velocity, point, engine::ForceMode::Impulse);
}

void PhysicsEnvironment::OnCollisionEnter(const engine::Collision& collision) {
    const std::string& layer = engine::Layers::LayerToName(collision.layer);
    SoundEffect* sound = nullptr;
    // The threat is told at any speed; the speed limit below applies to the sound alone.
    if (canKillOnFall && layer == "Enemy") {
        if (Threat* threat = collision.collider ? collision.collider->GetComponentInParent<Threat>() : nullptr)
            threat->OnEnvHit(*this, collision);
        sound = heavyTrapCollideEnemy.get();
    } else if (layer == "Default" || layer == "Environment") {
        sound = heavyTrapCollide.get();
    }
    if (sound && glm::length(collision.relativeVelocity) > kSoundSpeed) sound->Play();
}
