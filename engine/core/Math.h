#pragma once
// The engine's vector types and the angle conventions the game is written in:
// y is up, +z is forward, +x is right; Euler angles are degrees, applied z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in 0..1

namespace Vectors {
inline constexpr Vector3 Zero{0, 0, 0};
inline constexpr Vector3 One{1, 1, 1};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Right{1, 0, 0};
inline constexpr Vector3 Forward{0, 0, 1};
}  // namespace Vectors

namespace Quaternions {
inline const Quaternion Identity{1, 0, 0, 0};
// Rotation of Euler angles in degrees (z, then x, then y).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// The Euler angles of a rotation, each in [0, 360).
Vector3 EulerAngles(const Quaternion& rotation);
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vectors::Up);
}  // namespace Quaternions

}  // namespace engine
