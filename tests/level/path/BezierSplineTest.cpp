// Splines: curve choice, world space, the arc-length table against a fine numeric reference,
// constant-speed sampling, control point rules and loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "level/path/BezierSpline.h"

using engine::Vector3;
using Mode = BezierControlPointMode;

namespace {

// The spline's curve in double precision, from its own points: the reference the table is judged by.
glm::dvec3 ReferencePoint(const std::vector<Vector3>& p, double t) {
    const int curves = int(p.size() - 1) / 3;
    int i = std::min(int(t * curves), curves - 1);
    t = t * curves - i;
    const glm::dvec3 a(p[3 * i]), b(p[3 * i + 1]), c(p[3 * i + 2]), d(p[3 * i + 3]);
    const double s = 1 - t;
    return s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d;
}

// Arc length from parameter 0 to t, from 200,000 straight pieces over the whole spline.
double ReferenceArc(const std::vector<Vector3>& p, double t) {
    constexpr int kPieces = 200000;
    const int steps = int(std::ceil(t * kPieces));
    double length = 0;
    glm::dvec3 previous = ReferencePoint(p, 0);
    for (int i = 1; i <= steps; ++i) {
        const glm::dvec3 next = ReferencePoint(p, std::min(t, double(i) / kPieces));
        length += glm::distance(previous, next);
        previous = next;
    }
    return length;
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class BezierSplineTest : public testing::Test {
protected:
    BezierSpline& Make(std::vector<Vector3> points, std::vector<Mode> modes = {}) {
        BezierSpline& spline = engine::GameObject::Create("Spline").AddComponent<BezierSpline>();
        spline.points = std::move(points);
        spline.modes = modes.empty() ? std::vector<Mode>(std::size_t(spline.CurveCount() + 1), Mode::Free) : std::move(modes);
        return spline;
    }

    engine::Engine engine_;
    // Two curves with their handles bunched near the ends: speed along t varies a lot.
    const std::vector<Vector3> uneven_{{0, 0, 0}, {0.1f, 2, 0}, {0.2f, 2.1f, 0}, {3, 1, 0},
                                       {5.8f, -0.1f, 0}, {5.9f, 0, 1}, {9, 0, 0}};
};

TEST_F(BezierSplineTest, StraightSplineHasItsLengthAndMiddle) {
    BezierSpline& spline = Make({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    spline.CalculateArcLenghts(50);
    EXPECT_EQ(spline.GetArcDistances().size(), 51u);
    EXPECT_EQ(spline.GetArcDistances().front(), 0.0f);
    EXPECT_NEAR(spline.GetAccurateDistance(), 3.0f, 1e-5f);
    ExpectNear(spline.GetAccuratePoint(0.5f), {1.5f, 0, 0});
    EXPECT_NEAR(spline.GetLength(), 3.0f, 1e-5f);
}

TEST_F(BezierSplineTest, ParameterOutsideTheSplineClampsToItsEnds) {
    BezierSpline& spline = Make(uneven_);
    for (float t : {1.0f, 2.0f, 1e9f}) ExpectNear(spline.GetPoint(t), uneven_.back());
    for (float t : {0.0f, -1.0f, NAN}) ExpectNear(spline.GetPoint(t), uneven_.front());
    // Half way through two curves is the joint between them.
    ExpectNear(spline.GetPoint(0.5f), uneven_[3]);
}

TEST_F(BezierSplineTest, PointsAndVelocitiesAreInWorldSpace) {
    BezierSpline& spline = Make({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    spline.GetTransform().SetPosition({10, 0, 5});
    spline.GetTransform().SetEulerAngles({0, 90, 0});  // +x turns to -z
    spline.GetTransform().SetLocalScale({2, 2, 2});
    ExpectNear(spline.GetPoint(1), {10, 0, -1});
    ExpectNear(spline.GetVelocity(0.3f), {0, 0, -6});  // 3 units per t, doubled by the scale
    ExpectNear(spline.GetDirection(0.3f), {0, 0, -1});
    spline.CalculateArcLenghts(10);
    EXPECT_NEAR(spline.GetAccurateDistance(), 6.0f, 1e-4f);
}

TEST_F(BezierSplineTest, TableLengthConvergesOnTheReference) {
    BezierSpline& spline = Make(uneven_);
    const double reference = ReferenceArc(uneven_, 1);
    spline.CalculateArcLenghts(2000);
    EXPECT_NEAR(spline.GetAccurateDistance(), reference, reference * 1e-5);
    spline.CalculateArcLenghts(50);  // the segments' default: shorter by chords, but close
    EXPECT_LT(spline.GetAccurateDistance(), reference);
    EXPECT_NEAR(spline.GetAccurateDistance(), reference, reference * 2e-3);
    EXPECT_NEAR(spline.GetLength(), reference, reference * 2e-3);
}

TEST_F(BezierSplineTest, EqualArcFractionsAreEqualDistancesAlongTheCurve) {
    BezierSpline& spline = Make(uneven_);
    spline.CalculateArcLenghts(200);
    const double total = ReferenceArc(uneven_, 1);
    double worstByParameter = 0;
    for (int k = 0; k <= 20; ++k) {
        const float u = float(k) / 20;
        const float t = spline.GetProgress(u);
        EXPECT_NEAR(ReferenceArc(uneven_, t) / total, u, 1e-3) << "u = " << u;
        ExpectNear(spline.GetAccuratePoint(u), Vector3(ReferencePoint(uneven_, t)));
        worstByParameter = std::max(worstByParameter, std::fabs(ReferenceArc(uneven_, u) / total - u));
    }
    // Sampling by parameter instead is far from even on this spline.
    EXPECT_GT(worstByParameter, 0.05);
    EXPECT_EQ(spline.GetProgress(0), 0.0f);
    EXPECT_FLOAT_EQ(spline.GetProgress(1), 1.0f);
}

TEST_F(BezierSplineTest, ProgressOfAnEmptyOrZeroLengthTableStaysOnTheSpline) {
    BezierSpline& atOrigin = Make({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(atOrigin.GetProgress(0.5f), 0.0f);  // no table yet
    atOrigin.CalculateArcLenghts(50);
    EXPECT_EQ(atOrigin.GetAccurateDistance(), 0.0f);
    for (float u : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(atOrigin.GetProgress(u), 0.0f);
    // Coincident points elsewhere measure a rounding error's length, never a NaN.
    BezierSpline& elsewhere = Make({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
    elsewhere.CalculateArcLenghts(50);
    for (float u : {0.0f, 0.5f, 1.0f}) {
        const float t = elsewhere.GetProgress(u);
        EXPECT_TRUE(t >= 0 && t <= 1) << t;
        ExpectNear(elsewhere.GetAccuratePoint(u), {1, 1, 1});
    }
}

TEST_F(BezierSplineTest, MovingAJointCarriesBothHandles) {
    BezierSpline& spline = Make({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}},
                                {Mode::Free, Mode::Mirrored, Mode::Free});
    spline.SetControlPoint(3, {3, 2, 0});
    ExpectNear(spline.GetControlPoint(2), {2, 2, 0});
    ExpectNear(spline.GetControlPoint(4), {4, 2, 0});
    ExpectNear(spline.GetControlPoint(1), {1, 0, 0});
    // An end joint has one handle.
    spline.SetControlPoint(6, {6, 0, 1});
    ExpectNear(spline.GetControlPoint(5), {5, 0, 1});
}

TEST_F(BezierSplineTest, MovingAHandleEnforcesTheOppositeOne) {
    struct Case {
        Mode mode;
        Vector3 opposite;  // where handle 4 ends up after handle 2 moves to (2, 1, 0)
    };
    // Handle 2 leaves the joint (3, 0, 0) towards (-1, 1, 0); handle 4 is 2 units away.
    const float s = 2 / std::sqrt(2.0f);
    for (const Case& c : {Case{Mode::Free, {5, 0, 0}}, Case{Mode::Aligned, {3 + s, -s, 0}}, Case{Mode::Mirrored, {4, -1, 0}}}) {
        BezierSpline& spline = Make({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}},
                                    {Mode::Free, c.mode, Mode::Free});
        spline.SetControlPoint(2, {2, 1, 0});
        ExpectNear(spline.GetControlPoint(2), {2, 1, 0});
        ExpectNear(spline.GetControlPoint(4), c.opposite);
        ExpectNear(spline.GetControlPoint(3), {3, 0, 0});
    }
}

TEST_F(BezierSplineTest, SettingAModeEnforcesItFromTheHandleNamed) {
    BezierSpline& spline = Make({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}});
    spline.SetControlPointMode(4, Mode::Mirrored);  // handle 4 stays, handle 2 follows it
    EXPECT_EQ(spline.GetControlPointMode(2), Mode::Mirrored);
    ExpectNear(spline.GetControlPoint(2), {1, 0, 0});
    ExpectNear(spline.GetControlPoint(4), {5, 0, 0});
}

TEST_F(BezierSplineTest, LoopTiesTheEndsTogether) {
    // A closed loop whose last point is left off its start and whose first handle is out of line.
    BezierSpline& spline = Make({{0, 0, 0}, {1, 0, 0.5f}, {2, 0, 1}, {2, 0, 2}, {2, 0, 3}, {-1, 0, 0}, {0.5f, 0, 4}},
                                {Mode::Mirrored, Mode::Free, Mode::Free});
    spline.SetLoop(true);
    EXPECT_TRUE(spline.Loop());
    EXPECT_EQ(spline.GetControlPointMode(6), Mode::Mirrored);
    ExpectNear(spline.GetControlPoint(6), {0, 0, 0});
    ExpectNear(spline.GetControlPoint(1), {1, 0, 0});  // mirrors the last handle through the shared joint

    // Moving the start moves the end and the handles on both sides of the seam.
    spline.SetControlPoint(0, {0, 1, 0});
    ExpectNear(spline.GetControlPoint(6), {0, 1, 0});
    ExpectNear(spline.GetControlPoint(1), {1, 1, 0});
    ExpectNear(spline.GetControlPoint(5), {-1, 1, 0});
    // So does moving the end; and a handle at the seam is mirrored across it.
    spline.SetControlPoint(6, {0, 0, 0});
    ExpectNear(spline.GetControlPoint(0), {0, 0, 0});
    spline.SetControlPoint(5, {-2, 0, 1});
    ExpectNear(spline.GetControlPoint(1), {2, 0, -1});
    // A mode set at one end is the other end's too.
    spline.SetControlPointMode(6, Mode::Aligned);
    EXPECT_EQ(spline.GetControlPointMode(0), Mode::Aligned);

    spline.CalculateArcLenghts(100);
    ExpectNear(spline.GetAccuratePoint(0), spline.GetAccuratePoint(1));
}

TEST_F(BezierSplineTest, AddCurveExtendsAlongXAndKeepsALoopClosed) {
    BezierSpline& spline = engine::GameObject::Create("Spline").AddComponent<BezierSpline>();
    spline.ResetTowardsX();
    spline.AddCurve();
    ASSERT_EQ(spline.ControlPointCount(), 7);
    EXPECT_EQ(spline.CurveCount(), 2);
    ExpectNear(spline.GetControlPoint(6), {6, 0, 0});
    EXPECT_EQ(spline.modes.size(), 3u);
    EXPECT_EQ(spline.GetControlPointMode(6), Mode::Aligned);

    spline.SetLoop(true);
    spline.AddCurve();
    ASSERT_EQ(spline.ControlPointCount(), 10);
    ExpectNear(spline.GetControlPoint(9), spline.GetControlPoint(0));
    EXPECT_EQ(spline.modes.back(), spline.modes.front());
}

}  // namespace
