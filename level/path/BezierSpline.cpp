/*
 * Evaluates and edits a chain of cubic curves and measures it, so that callers can move along it
 * by distance. CalculateArcLenghts fills a table of cumulative lengths, reusing an equal one from
 * a cache shared by all splines, and GetProgress reads that table backwards to turn a length
 * fraction into a parameter for GetPoint or GetDirection. Editing points does not refresh the
 * table, so CalculateArcLenghts has to run again after a change. Edits to points and modes end in
 * EnforceMode, which keeps the handles around a joint consistent.
 */
#include "level/path/BezierSpline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "engine/core/Transform.h"

using engine::Vector3;

namespace {

// Equal within a relative 1e-6, or within a few of the smallest normal float near 0.
bool Approximately(float a, float b) {
    // The floor also makes two zeros equal, since the comparison is strict and a purely relative
    // tolerance would be 0.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8);
}

Vector3 Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = 1 - t;
    // The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3;
}

Vector3 BezierDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = 1 - t;
    return 3 * s * s * (p1 - p0) + 6 * s * t * (p2 - p1) + 3 * t * t * (p3 - p2);
}

}  // namespace

// The inputs are kept beside the table because a hash match alone does not prove that two splines
// are alike. Records are shared as const, so a spline copies the table out before using it.
struct BezierSpline::Measured {
    std::vector<Vector3> points;
    glm::mat3 linear;
    int samples;
    std::vector<float> table;

    bool Matches(const std::vector<Vector3>& p, const glm::mat3& l, int n) const { return samples == n && linear == l && points == p; }
};

namespace {

// Tables measured in this run, by what they were measured from: a level places copies of a few
// pattern templates again and again, and a copy has its template's points and mostly no turn or
// scale. Main thread only, like the splines.
constexpr std::size_t kMeasuredLimit = 4096;  // forgotten all at once past this
// Each key holds a list, since different inputs may hash alike; Matches picks the right record.
std::unordered_map<std::size_t, std::vector<std::shared_ptr<const BezierSpline::Measured>>> measured;
// Counts records over all lists, which the map's own size would not give when keys collide.
std::size_t measuredCount = 0;

std::size_t KeyOf(const std::vector<Vector3>& points, const glm::mat3& linear, int samples) {
    std::size_t key = 1469598103934665603ull ^ std::size_t(samples);
    auto mix = [&key](const float* values, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t bits;
            // Hashes the bits, not the value: 0 and -0 compare equal but get different keys, which
            // at worst costs one more measurement.
            std::memcpy(&bits, &values[i], sizeof bits);
            key = (key ^ bits) * 1099511628211ull;
        }
    };
    mix(&linear[0][0], 9);
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    // Reads all points as one run of floats, which the size assertion above makes possible.
    if (!points.empty()) mix(&points.front().x, 3 * points.size());
    return key;
}

}  // namespace

// 4 points make one curve and 7 make two. The empty case is handled first because size() - 1 would
// wrap around.
int BezierSpline::CurveCount() const { return points.empty() ? 0 : int(points.size() - 1) / 3; }

// With two curves, t = 0.75 becomes 1.5: curve 1, first point 3, local t 0.5. The spline must have
// at least one curve, or the returned index is negative.
int BezierSpline::CurveAt(float& t) const {
    const int curves = CurveCount();
    // Clamping would let NaN through, and converting it to int is undefined.
    if (std::isnan(t)) t = 0;
    if (t >= 1) {
        t = 1;
        return 3 * (curves - 1);
    }
    t = std::clamp(t, 0.0f, 1.0f) * float(curves);
    const int i = std::min(int(t), curves - 1);  // guards float rounding just below 1
    t -= float(i);
    return 3 * i;
}

Vector3 BezierSpline::GetPoint(float t) const {
    const engine::Transform& transform = GetTransform();
    // Too few points for a curve still give a usable place: the first point, or the object's own
    // position when there is none.
    if (CurveCount() == 0) return points.empty() ? transform.Position() : transform.TransformPoint(points[0]);
    const auto i = std::size_t(CurveAt(t));
    return transform.TransformPoint(Bezier(points[i], points[i + 1], points[i + 2], points[i + 3], t));
}

Vector3 BezierSpline::GetVelocity(float t) const {
    if (CurveCount() == 0) return Vector3(0);
    const engine::Transform& transform = GetTransform();
    const auto i = std::size_t(CurveAt(t));
    // Transforming the derivative as a point adds the object's position, so it is subtracted
    // again; rotation and scale remain.
    return transform.TransformPoint(BezierDerivative(points[i], points[i + 1], points[i + 2], points[i + 3], t)) -
           transform.Position();
}

Vector3 BezierSpline::GetDirection(float t) const {
    const Vector3 v = GetVelocity(t);
    const float length = glm::length(v);
    // The derivative vanishes where a handle lies on its joint, for example; the result is then
    // zero rather than a division by 0.
    return length > 0 ? v / length : Vector3(0);
}

bool BezierSpline::CalculateArcLenghts(int n) {
    n = std::max(n, 0);
    // The 3x3 part drops the translation, so moving the object leaves the table valid.
    const glm::mat3 linear(GetTransform().LocalToWorld());
    // The size test catches a table that was replaced or resized through the public field since it
    // was measured.
    if (measuredFrom_ && _arcDistances.size() == std::size_t(n) + 1 && measuredFrom_->Matches(points, linear, n)) return false;
    const std::size_t key = KeyOf(points, linear, n);
    std::vector<std::shared_ptr<const Measured>>& alike = measured[key];
    for (const auto& known : alike)
        if (known->Matches(points, linear, n)) {
            _arcDistances = known->table;
            measuredFrom_ = known;
            return true;
        }
    Measure(linear, n);
    if (measuredCount >= kMeasuredLimit) {
        measured.clear();
        measuredCount = 0;
    }
    measuredFrom_ = std::make_shared<const Measured>(Measured{points, linear, n, _arcDistances});
    // Looked up afresh because the clear above may have destroyed the list that `alike` refers to.
    // Splines keep their own records alive through measuredFrom_.
    measured[key].push_back(measuredFrom_);
    ++measuredCount;
    return true;
}

void BezierSpline::Measure(const glm::mat3& linear, int n) {
    _arcDistances.assign(std::size_t(n) + 1, 0.0f);
    const int curves = CurveCount();
    if (n == 0 || curves == 0) return;  // no curve: every sample is the same point
    // Sample i is at parameter i / n of the whole spline, as GetPoint takes it, on the curve turned
    // and scaled as the object is but not moved, in power form: ((a t + b) t + c) t + d.
    // Two passes: the piece lengths first (independent of each other, so their square roots
    // overlap), then the running sum in sample order.
    int curve = -1;
    Vector3 a{0.0f}, b{0.0f}, c{0.0f}, d{0.0f};  // set on the first sample: curve starts at -1
    Vector3 previous = linear * points[0];
    float* lengths = _arcDistances.data();
    for (int i = 1; i <= n; ++i) {
        // CurveAt's arithmetic, for a t known to lie in (0, 1].
        float t = float(i) / float(n);
        int first = curves - 1;
        if (t >= 1) {
            t = 1;
        } else {
            t *= float(curves);
            first = std::min(int(t), curves - 1);
            t -= float(first);
        }
        // The samples run forward, so the coefficients are made once per curve that is sampled. A
        // sample exactly on a joint counts as the start of the next curve: with two curves and n =
        // 4, sample 2 gives curve 1 at local t 0.
        if (first != curve) {
            curve = first;
            const auto k = std::size_t(3 * first);
            const Vector3 p0 = linear * points[k], p1 = linear * points[k + 1];
            const Vector3 p2 = linear * points[k + 2], p3 = linear * points[k + 3];
            a = p3 - p0 + 3.0f * (p1 - p2);
            b = 3.0f * (p0 - 2.0f * p1 + p2);
            c = 3.0f * (p1 - p0);
            d = p0;
        }
        const Vector3 next = ((a * t + b) * t + c) * t + d;
        lengths[i] = glm::distance(previous, next);
        previous = next;
    }
    float total = 0;
    // Piece lengths 2, 3, 1 become the entries 2, 5, 6 after the leading 0.
    for (int i = 1; i <= n; ++i) lengths[i] = total += lengths[i];
}

float BezierSpline::GetAccurateDistance() const { return _arcDistances.empty() ? 0.0f : _arcDistances.back(); }

// With the table 0, 2, 5, 6 and u = 0.5 the target is 3. It lies in piece 1, a third of the way
// from 2 to 5, so the result is (1 + 1/3) / 3, about 0.44.
float BezierSpline::GetProgress(float u) const {
    const std::size_t m = _arcDistances.size();
    // Without a table, or with one of a single entry, the start of the spline is returned.
    if (m < 2) return 0;
    const float d = _arcDistances.back() * u;
    std::size_t k = 0;
    for (std::size_t i = 0; i + 1 < m; ++i)
        if (_arcDistances[i + 1] >= d) {
            k = i;
            break;
        }
    const float a = _arcDistances[k];
    const float b = _arcDistances[k + 1];
    // b > a whenever a differs from d, except for a fraction past the end (k falls back to 0).
    if (Approximately(a, d) || !(b > a)) return float(k) / float(m - 1);
    return (float(k) + (d - a) / (b - a)) / float(m - 1);
}

Vector3 BezierSpline::GetAccurateDirection(float u) const { return GetDirection(GetProgress(u)); }

float BezierSpline::GetLength() const {
    constexpr int kPieces = 101;
    float length = 0;
    Vector3 previous = GetPoint(0);
    for (int i = 1; i <= kPieces; ++i) {
        const Vector3 next = GetPoint(float(i) / float(kPieces));
        // Straight pieces cut the bends, so the sum comes out slightly short on a curved spline.
        // GetPoint works in world space, so scale counts.
        length += glm::distance(previous, next);
        previous = next;
    }
    return length;
}

BezierControlPointMode BezierSpline::GetControlPointMode(int index) const {
    // Points 2, 3 and 4 share joint 1: the joint itself is 3 and its handles are 2 and 4.
    const auto j = std::size_t((index + 1) / 3);
    return j < modes.size() ? modes[j] : BezierControlPointMode::Free;
}

void BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode) {
    const auto j = std::size_t((index + 1) / 3);
    if (j >= modes.size()) return;
    modes[j] = mode;
    if (loop) {
        // In a loop the first and last joints are the same place, so their modes have to stay
        // equal.
        if (j == 0) modes.back() = mode;
        else if (j == modes.size() - 1) modes.front() = mode;
    }
    EnforceMode(index);
}

void BezierSpline::SetLoop(bool value) {
    loop = value;
    if (!value || points.empty()) return;
    if (!modes.empty()) modes.back() = modes.front();
    // Setting the first point to its own value moves no handle, but with loop already on it copies
    // that point onto the last and enforces the joint's mode.
    SetControlPoint(0, points[0]);
}

void BezierSpline::SetControlPoint(int index, const Vector3& point) {
    const int count = ControlPointCount();
    if (index < 0 || index >= count) return;
    auto at = [this](int i) -> Vector3& { return points[std::size_t(i)]; };
    if (index % 3 == 0 && count >= 4) {
        // Taken before the point is overwritten, so the handles shift by the same amount and the
        // shape around the joint is kept.
        const Vector3 delta = point - at(index);
        if (loop) {
            if (index == 0) {
                at(1) += delta;
                // The closing joint's other handle sits before the last point: in a loop of 7
                // points, moving point 0 also moves 1 and 5 and puts 6 on it.
                at(count - 2) += delta;
                at(count - 1) = point;
            } else if (index == count - 1) {
                at(0) = point;
                at(1) += delta;
                at(index - 1) += delta;
            } else {
                at(index - 1) += delta;
                at(index + 1) += delta;
            }
        } else {
            if (index > 0) at(index - 1) += delta;
            if (index + 1 < count) at(index + 1) += delta;
        }
    }
    at(index) = point;
    EnforceMode(index);
}

void BezierSpline::EnforceMode(int index) {
    const int j = (index + 1) / 3;
    const int count = ControlPointCount();
    if (j < 0 || std::size_t(j) >= modes.size() || count < 4) return;
    const BezierControlPointMode mode = modes[std::size_t(j)];
    if (mode == BezierControlPointMode::Free) return;
    // The end joints of an open spline have a single handle, so there is nothing to tie.
    if (!loop && (j == 0 || std::size_t(j) == modes.size() - 1)) return;
    const int middle = 3 * j;
    if (middle >= count) return;  // modes longer than the points: nothing to tie
    // Steps over the duplicated end point of a loop: before joint 0 comes count - 2, and after the
    // last point comes 1.
    auto wrap = [count](int i) { return i < 0 ? count - 2 : i >= count ? 1 : i; };
    int fixed, enforced;
    // The handle on the edited side stays and the opposite one follows. When the joint itself was
    // edited, the handle before it stays.
    if (index <= middle) {
        fixed = wrap(middle - 1);
        enforced = wrap(middle + 1);
    } else {
        fixed = wrap(middle + 1);
        enforced = wrap(middle - 1);
    }
    const Vector3 c = points[std::size_t(middle)];
    Vector3 tangent = c - points[std::size_t(fixed)];
    if (mode == BezierControlPointMode::Aligned) {
        const float length = glm::length(tangent);
        // Along one axis, with the joint at 3, the fixed handle at 2 and the other at 5, Aligned
        // keeps 5, while Mirrored would give 4. A fixed handle lying on the joint has no
        // direction, so the other is pulled onto the joint too.
        tangent = length > 0 ? tangent / length * glm::distance(c, points[std::size_t(enforced)]) : Vector3(0);
    }
    points[std::size_t(enforced)] = c + tangent;
}

void BezierSpline::AddCurve() {
    if (points.empty()) {
        ResetTowardsX();
        return;
    }
    Vector3 point = points.back();
    for (int i = 0; i < 3; ++i) {
        point.x += 1;
        points.push_back(point);
    }
    modes.push_back(modes.empty() ? BezierControlPointMode::Free : modes.back());
    // This index is the former end point, now an inner joint with a handle on both sides: point 3
    // when 4 points grow to 7.
    EnforceMode(ControlPointCount() - 4);
    if (loop) {
        // The new end is moved onto the first point to keep the loop closed, and enforcing joint 0
        // then lines up the handles across the seam.
        points.back() = points.front();
        modes.back() = modes.front();
        EnforceMode(0);
    }
}

void BezierSpline::ResetTowardsX() {
    points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    modes = {BezierControlPointMode::Aligned, BezierControlPointMode::Aligned};
}

void BezierSpline::DefaultReset() {
    points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
}
