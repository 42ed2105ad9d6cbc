#pragma once
// A Catmull-Rom spline through waypoints, walked at constant speed: Point(u) for u in [0, 1] is
// the point at fraction u of the path's length (measured on a table of samples per segment).
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class CatmullRomPath {
public:
    CatmullRomPath() = default;
    // Passes through every point; the ends are extended by mirroring their neighbours.
    explicit CatmullRomPath(std::vector<Vector3> points, int samplesPerSegment = 16);

    Vector3 Point(float u) const;
    float Length() const { return length_; }
    const std::vector<Vector3>& Points() const { return points_; }

private:
    // The spline point at parameter t of segment i (t in [0, 1]).
    Vector3 SegmentPoint(int i, float t) const;

    std::vector<Vector3> points_;
    std::vector<float> distances_;  // the arc length at each sample
    int samples_ = 16;
    float length_ = 0;
};

}  // namespace engine
