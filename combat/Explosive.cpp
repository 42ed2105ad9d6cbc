/*
 * Pushes a body away from this object's position with the explosive's own power, radius and upward
 * lift.
 */
#include "combat/Explosive.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

void Explosive::ApplyForce(engine::Rigidbody& body) const {
    body.AddExplosionForce(power, GetTransform().Position(), radius, upwardsModifier);
}
