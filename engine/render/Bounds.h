#pragma once
// Axis-aligned boxes and view frustums, for culling and visibility.
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half the size on each axis

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
    // The box around this one carried through `m` (an affine transform).
    Bounds Transformed(const Matrix4x4& m) const {
        const Vector3 c = Vector3(m[3]) + Vector3(m[0]) * center.x + Vector3(m[1]) * center.y + Vector3(m[2]) * center.z;
        const Vector3 e = glm::abs(Vector3(m[0])) * extents.x + glm::abs(Vector3(m[1])) * extents.y +
                          glm::abs(Vector3(m[2])) * extents.z;
        return {c, e};
    }
};

// Six inward-facing planes (a, b, c, d: inside when a x + b y + c z + d >= 0) of a view-projection
// matrix whose clip depth runs -1..1.
struct Frustum {
    std::array<Vector4, 6> planes{};
    std::array<Vector3, 6> absNormals{};

    static Frustum FromMatrix(const Matrix4x4& viewProjection) {
        const Matrix4x4 t = glm::transpose(viewProjection);  // rows of the matrix
        Frustum f;
        f.planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (std::size_t i = 0; i < 6; ++i) f.absNormals[i] = glm::abs(Vector3(f.planes[i]));
        return f;
    }
    // Conservative: true when some part of the box may be inside.
    bool Intersects(const Bounds& b) const {
        for (std::size_t i = 0; i < 6; ++i) {
            const Vector4& p = planes[i];
            const float r = glm::dot(b.extents, absNormals[i]);
            if (glm::dot(Vector3(p), b.center) + p.w + r < 0) return false;
        }
        return true;
    }
};

}  // namespace engine
