/*
 * Measures a spline once, as a table of running chord lengths, and later reads that table
 * backwards to turn a distance into a spline parameter. The constructor fills distances_ and
 * length_ through SegmentPoint; Point searches them and calls SegmentPoint again for the result.
 */
#include "engine/time/CatmullRomPath.h"

#include <algorithm>

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, int samplesPerSegment)
    : points_(std::move(points)), samples_(std::max(1, samplesPerSegment)) {
    if (points_.size() < 2) return;
    const int segments = int(points_.size()) - 1;
    distances_.reserve(std::size_t(segments * samples_ + 1));
    distances_.push_back(0);
    Vector3 last = points_.front();
    for (int i = 0; i < segments; ++i)
        for (int k = 1; k <= samples_; ++k) {
            // k starts at 1 because a segment's first sample is the last one of the segment before
            // it. Three points at 16 samples give 2 * 16 + 1 = 33 entries.
            const Vector3 p = SegmentPoint(i, float(k) / float(samples_));
            length_ += glm::length(p - last);
            distances_.push_back(length_);
            last = p;
        }
}

Vector3 CatmullRomPath::SegmentPoint(int i, float t) const {
    const int n = int(points_.size());
    const Vector3& p1 = points_[std::size_t(i)];
    const Vector3& p2 = points_[std::size_t(i + 1)];
    const Vector3 p0 = i > 0 ? points_[std::size_t(i - 1)] : p1 + (p1 - p2);
    const Vector3 p3 = i + 2 < n ? points_[std::size_t(i + 2)] : p2 + (p2 - p1);
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

Vector3 CatmullRomPath::Point(float u) const {
    if (points_.empty()) return Vector3(0);
    if (points_.size() == 1 || length_ <= 0) return points_.front();
    const float d = std::clamp(u, 0.0f, 1.0f) * length_;
    // The sample span holding distance d, then linear in between.
    auto it = std::lower_bound(distances_.begin(), distances_.end(), d);
    // Distance 0 finds entry 0; raising k to 1 keeps k - 1 inside the table.
    std::size_t k = std::size_t(std::max<std::ptrdiff_t>(1, it - distances_.begin()));
    k = std::min(k, distances_.size() - 1);
    const float d0 = distances_[k - 1], d1 = distances_[k];
    const float f = d1 > d0 ? (d - d0) / (d1 - d0) : 0;
    // With 16 samples, k = 24 and f = 0.5 give 23.5 / 16 = 1.46875: segment 1 at t = 0.46875.
    const float sample = (float(k - 1) + f) / float(samples_);  // in segments
    // At u = 1 the sample equals the segment count; the limit picks the last segment with t = 1.
    const int segment = std::min(int(sample), int(points_.size()) - 2);
    return SegmentPoint(segment, sample - float(segment));
}

}  // namespace engine
