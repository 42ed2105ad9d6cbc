/*
 * Lets a prop answer a bullet that hits it: with `ricochet` on it turns the bullet off its surface
 * like a mirror, and a body that is not kinematic is pushed at the point of the hit. Start puts
 * the prop on the layer that the bounce's raycast looks for.
 */
#include "combat/PhysicsEnvironment.h"

#include "combat/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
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
    // Read before MoveTowards may turn the bullet, so the push below follows the incoming flight.
    // A bullet without a body counts as standing still: no bounce and no push.
    const engine::Vector3 velocity = body ? body->velocity() : engine::Vector3(0, 0, 0);
    if (ricochet) {
        static const std::uint32_t kMask = engine::Layers::Mask({"PhysicsEnvironment"});
        engine::RaycastHit hit;
        const engine::Vector3 forward = t.Forward();
        // The ray is needed for the surface normal, which ClosestPoint does not give. It starts
        // kReflectBack behind the bullet, so that a bullet already touching or slightly inside the
        // prop still meets its outer face.
        if (engine::Physics::Raycast(t.Position() - kReflectBack * forward, forward, hit, kReflectRay, kMask,
                                     engine::QueryTriggerInteraction::Ignore) &&
            glm::length(velocity) > 0)
            projectile.MoveTowards(glm::normalize(glm::reflect(velocity, hit.normal)));
    }
    if (engine::Rigidbody* own = _rb.Get(); own && !own->isKinematic)
        own->AddForceAtPosition(velocity, point, engine::ForceMode::Impulse);
}
