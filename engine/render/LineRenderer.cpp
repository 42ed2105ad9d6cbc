/*
 * Computes the world points and bounds of ribbon-shaped lines and trails. A line's stored points
 * go through WorldPoints, which applies the object's transform when needed, and then into the
 * shared Around helper. A trail keeps its own timed points, which LateUpdate expires and extends
 * each time it runs.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Pads the box by half the ribbon's width on every axis, because a ribbon that turns to the camera
// can spread in any direction.
Bounds Around(const std::vector<Vector3>& points, float halfWidth, const Vector3& fallback) {
    if (points.empty()) return {fallback, Vector3(0)};
    Vector3 lo = points[0], hi = lo;
    for (const Vector3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Bounds::FromMinMax(lo - Vector3(halfWidth), hi + Vector3(halfWidth));
}

}  // namespace

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index >= 0 && index < PositionCount()) positions[std::size_t(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions[std::size_t(index)] : Vector3(0);
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    const Matrix4x4& m = GetTransform().LocalToWorld();
    // The w of 1 makes the matrix's translation apply to the point.
    for (const Vector3& p : positions) out.push_back(Vector3(m * Vector4(p, 1)));
    return out;
}

Bounds LineRenderer::WorldBounds() const {
    return Around(WorldPoints(), std::max(startWidth, endWidth) * 0.5f, GetTransform().Position());
}

void TrailRenderer::LateUpdate() {
    const float now = float(Time::Elapsed());
    // Expiry runs before the emitting check, so a trail that has stopped emitting still fades
    // away.
    std::erase_if(points_, [&](const Point& p) { return now - p.born >= time; });
    if (!emitting) return;
    const Vector3 here = GetTransform().Position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

Bounds TrailRenderer::WorldBounds() const {
    std::vector<Vector3> all;
    all.reserve(points_.size() + 1);
    for (const Point& p : points_) all.push_back(p.position);
    // The head may have moved less than minVertexDistance since the last stored point, so it is
    // added separately.
    all.push_back(GetTransform().Position());
    return Around(all, std::max(startWidth, endWidth) * 0.5f, GetTransform().Position());
}

}  // namespace engine
