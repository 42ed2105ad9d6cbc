/*
 * Registers the concrete physics components in one call; the abstract Collider and Joint bases are
 * left out, as they cannot be instantiated.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void RegisterPhysicsComponents() {
    ENGINE_REGISTER(Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, CharacterJoint, HingeJoint,
                    FixedJoint);
}

}  // namespace engine
