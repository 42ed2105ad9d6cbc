#pragma once
// Tweens of a body: each value is handed to MovePosition/MoveRotation, so the body moves in the
// physics step (pushing what it meets when kinematic). Killed by Tweens::Kill(&body) and dropped
// once the body is destroyed.
#include "engine/physics/Rigidbody.h"
#include "engine/time/Tweens.h"

namespace engine::RigidbodyTweens {

Tween Move(Rigidbody& body, const Vector3& end, float duration);
Tween Rotate(Rigidbody& body, const Vector3& endDegrees, float duration);

}  // namespace engine::RigidbodyTweens
