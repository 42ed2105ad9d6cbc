#pragma once
// A polyline drawn as a ribbon facing the camera, its width and colour blending from the first
// point to the last. Points are world positions, or local to the object when not useWorldSpace.
#include <vector>

#include "engine/data/FieldList.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    bool useWorldSpace = true;
    ENGINE_FIELDS(material, sortingOrder, positions, startWidth, endWidth, startColor, endColor, useWorldSpace)

    int PositionCount() const { return int(positions.size()); }
    void SetPositionCount(int count) { positions.resize(std::size_t(std::max(0, count))); }
    // Out-of-range indices are ignored (set) or read as the origin (get).
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    // The points in world space.
    std::vector<Vector3> WorldPoints() const;

    Bounds WorldBounds() const override;
};

// A trail left by its moving object: a point is added when the object has moved at least
// `minVertexDistance` from the last one, and each point lives `time` seconds (scaled).
class TrailRenderer : public Renderer {
public:
    float time = 1;
    float minVertexDistance = 0.1f;
    float startWidth = 0.2f;  // at the object
    float endWidth = 0;       // at the oldest point
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    bool emitting = true;
    ENGINE_FIELDS(material, sortingOrder, time, minVertexDistance, startWidth, endWidth, startColor, endColor, emitting)

    struct Point {
        Vector3 position;
        float born;  // Time::Elapsed() when added
    };
    // Oldest first; the object's current position follows as the trail's head when drawn.
    const std::vector<Point>& Points() const { return points_; }
    int PositionCount() const { return int(points_.size()); }
    void Clear() { points_.clear(); }

    Bounds WorldBounds() const override;
    void LateUpdate() override;

private:
    std::vector<Point> points_;
};

}  // namespace engine
