/*
 * Tweens that start from the body's current pose and pass each value to MovePosition or
 * MoveRotation, so the motion happens in fixed steps instead of teleporting the body.
 */
#include "engine/physics/RigidbodyTweens.h"

namespace engine::RigidbodyTweens {

Tween Move(Rigidbody& body, const Vector3& end, float duration) {
    Rigidbody* b = &body;
    return Tweens::To([b] { return b->position(); }, [b](const Vector3& v) { b->MovePosition(v); }, end, duration).SetTarget(b);
}

Tween Rotate(Rigidbody& body, const Vector3& endDegrees, float duration) {
    Rigidbody* b = &body;
    return Tweens::ToRotation([b] { return b->rotation(); }, [b](const Quaternion& q) { b->MoveRotation(q); }, endDegrees, duration)
        .SetTarget(b);
}

}  // namespace engine::RigidbodyTweens
