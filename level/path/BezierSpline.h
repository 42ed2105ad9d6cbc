#pragma once
// A chain of cubic Bezier curves in the local space of its object, with an arc-length table so
// that points can be sampled at constant speed (by fraction of length rather than by parameter).
//
// Curve c uses points 3c .. 3c + 3; the mode of point i is modes[(i + 1) / 3] (one per joint).
// With `loop` the last point is tied to the first. Points that do not come in whole curves are an
// asset error (PathSegment::Init reports it); every operation here stays in bounds regardless.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "level/path/BezierControlPointMode.h"

class BezierSpline : public engine::Component {
public:
    std::vector<engine::Vector3> points;  // local space: 3 per curve + 1
    std::vector<BezierControlPointMode> modes;  // one per joint: curve count + 1
    bool loop = false;
    std::vector<float> _arcDistances;  // cumulative lengths at equal parameter steps; [0] is 0
    ENGINE_FIELDS(points, modes, loop, _arcDistances)

    int CurveCount() const;
    int ControlPointCount() const { return int(points.size()); }
    engine::Vector3 GetControlPoint(int index) const { return points[std::size_t(index)]; }
    // Moves a point; a joint carries its two handles along. Then the joint's mode is enforced.
    void SetControlPoint(int index, const engine::Vector3& point);
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);
    bool Loop() const { return loop; }
    // Turning the loop on ties the last point and mode to the first.
    void SetLoop(bool value);

    // By curve parameter t over the whole spline (0 first point, 1 last), in world space.
    engine::Vector3 GetPoint(float t) const;
    // The world-space derivative at t (a vector, not a point).
    engine::Vector3 GetVelocity(float t) const;
    engine::Vector3 GetDirection(float t) const;

    // Builds the arc-length table from n straight pieces (n + 1 entries), in world units. Lengths
    // depend on the object's rotation and scale but not on its position, so a table built from the
    // same n and points under the same rotation and scale is kept (a level build measures each
    // segment before and after moving it), and one measured before from the same n, points,
    // rotation and scale (another copy of the pattern) is copied. Returns whether the table changed.
    bool CalculateArcLenghts(int n);
    // The table's total length; 0 before the table is built.
    float GetAccurateDistance() const;
    // The curve parameter at arc-length fraction u (0..1), interpolated linearly between samples.
    float GetProgress(float u) const;
    // By arc-length fraction u: equal steps of u are equal distances along the spline.
    engine::Vector3 GetAccuratePoint(float u) const { return GetPoint(GetProgress(u)); }
    engine::Vector3 GetAccurateDirection(float u) const;
    // A rough length from 101 straight pieces; needs no table.
    float GetLength() const;
    const std::vector<float>& GetArcDistances() const { return _arcDistances; }
    const std::vector<engine::Vector3>& GetPoints() const { return points; }

    // What a table was measured from, with the table; shared by the copies measured alike.
    struct Measured;

    // Level-design tools.
    void AddCurve();
    void ResetTowardsX();  // a fresh spline: three units along +x, aligned joints
    void DefaultReset();   // one unit further out, free joints

private:
    // Picks the curve for t; returns its first point index and leaves t local to it (0..1).
    int CurveAt(float& t) const;
    // Fills _arcDistances from n pieces of the curve under `linear` (the object's turn and scale).
    void Measure(const glm::mat3& linear, int n);
    void EnforceMode(int index);

    std::shared_ptr<const Measured> measuredFrom_;
};
