#pragma once
// Copies of vectors and colours with one part replaced, and component-wise vector arithmetic.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"

namespace Vector2Extensions {
inline engine::Vector2 SetX(engine::Vector2 v, float x) { v.x = x; return v; }
inline engine::Vector2 SetY(engine::Vector2 v, float y) { v.y = y; return v; }
}  // namespace Vector2Extensions

namespace Vector3Extensions {
inline engine::Vector3 SetX(engine::Vector3 v, float x) { v.x = x; return v; }
inline engine::Vector3 SetY(engine::Vector3 v, float y) { v.y = y; return v; }
inline engine::Vector3 SetZ(engine::Vector3 v, float z) { v.z = z; return v; }
inline engine::Vector3 Divide(const engine::Vector3& a, const engine::Vector3& b) { return a / b; }
inline engine::Vector3 Multiply(const engine::Vector3& a, const engine::Vector3& b) { return a * b; }
inline int Area(const glm::ivec3& v) { return v.x * v.y * v.z; }
// A point drawn in a box of the collider's size around its object's origin (the box's centre is
// not added), in world space: each local coordinate a global-source draw in [-size/2, size/2].
inline engine::Vector3 GetRandomPointInCollider(const engine::BoxCollider& box) {
    const engine::Vector3 half = box.size * 0.5f;
    const engine::Vector3 local{engine::Random::Range(-half.x, half.x), engine::Random::Range(-half.y, half.y),
                                engine::Random::Range(-half.z, half.z)};
    return box.GetTransform().TransformPoint(local);
}
}  // namespace Vector3Extensions

namespace ColorExtensions {
inline engine::Color SetR(engine::Color c, float r) { c.r = r; return c; }
inline engine::Color SetG(engine::Color c, float g) { c.g = g; return c; }
inline engine::Color SetB(engine::Color c, float b) { c.b = b; return c; }
inline engine::Color SetA(engine::Color c, float a) { c.a = a; return c; }
}  // namespace ColorExtensions
