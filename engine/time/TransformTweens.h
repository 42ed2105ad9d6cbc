#pragma once
// Tweens of a Transform. Each has the transform as its target: killed by Tweens::Kill(&t) and
// dropped once the transform's object is destroyed.
#include <vector>

#include "engine/core/Transform.h"
#include "engine/time/Tweens.h"

namespace engine::TransformTweens {

Tween Move(Transform& t, const Vector3& end, float duration);
Tween MoveLocal(Transform& t, const Vector3& end, float duration);
Tween Scale(Transform& t, const Vector3& end, float duration);
Tween Scale(Transform& t, float end, float duration);
// To the Euler angles `endDegrees`, world or local.
Tween Rotate(Transform& t, const Vector3& endDegrees, float duration, RotateMode mode = RotateMode::Shortest);
Tween RotateLocal(Transform& t, const Vector3& endDegrees, float duration, RotateMode mode = RotateMode::Shortest);

// To `end` (world) in `count` hops of `height` above the straight line (world up).
Tween Jump(Transform& t, const Vector3& end, float height, int count, float duration);
// Random offsets around the start (local position) up to `strength` per axis, `vibrato` per
// second, each turned at most `randomness` degrees from the reverse of the previous one, fading
// out; back at the start at the end. `seed` fixes the pattern.
Tween ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true, unsigned seed = 1);
// Towards start + punch and back, oscillating `vibrato` times and dying out; `elasticity` in
// [0, 1] scales how far it swings past the start on the way back.
// The same on the local rotation (strength in degrees per axis) and the local scale.
Tween ShakeRotation(Transform& t, float duration, const Vector3& strengthDegrees, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true, unsigned seed = 1);
Tween ShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true, unsigned seed = 1);
Tween PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);
// Punches the local Euler angles by `punchDegrees`.
Tween PunchRotation(Transform& t, const Vector3& punchDegrees, float duration, int vibrato = 10, float elasticity = 1);
// Through `waypoints` (world) from the current position along a Catmull-Rom spline at constant
// speed. lookAhead >= 0: faces the point that much further along the path (fraction of it).
Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration, float lookAhead = -1);

}  // namespace engine::TransformTweens
