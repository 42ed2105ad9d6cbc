// The arc-length table is kept while only the spline's position changes, and rebuilt when its
// points, sample count, rotation or scale do.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "level/path/BezierSpline.h"

using engine::Vector3;

namespace {

class ArcTableReuseTest : public testing::Test {
protected:
    BezierSpline& Make() {
        BezierSpline& spline = engine::GameObject::Create("Spline").AddComponent<BezierSpline>();
        // Seven points form two cubic pieces that share point 3, with one mode for each of the
        // anchors 0, 3 and 6. Each call returns a separate spline with the same start data.
        spline.points = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}, {5, -2, 0}, {7, -1, 2}, {8, 0, 0}};
        spline.modes = {BezierControlPointMode::Free, BezierControlPointMode::Free, BezierControlPointMode::Free};
        return spline;
    }

    engine::Engine engine_;
};

TEST_F(ArcTableReuseTest, AMoveKeepsTheTableAndOtherChangesRebuildIt) {
    BezierSpline& spline = Make();
    // The result is true when the table was built and false when the existing one was kept.
    ASSERT_TRUE(spline.CalculateArcLenghts(40));
    const std::vector<float> table = spline.GetArcDistances();
    const float length = spline.GetAccurateDistance();

    // So far from the origin a rebuild could round differently, and the table is compared exactly.
    spline.GetTransform().SetPosition({1000, -250, 40});
    EXPECT_FALSE(spline.CalculateArcLenghts(40));
    EXPECT_EQ(spline.GetArcDistances(), table);

    // Each change rebuilds; the table then matches a fresh spline's under the same change.
    struct Case {
        const char* name;
        void (*change)(BezierSpline&);
        // Zero means that the new length is not predicted, only that it must differ from the old.
        float lengthFactor;  // the new length over the old
    };
    const Case cases[] = {
        {"turned", [](BezierSpline& s) { s.GetTransform().SetEulerAngles({0, 90, 30}); }, 1},
        {"scaled", [](BezierSpline& s) { s.GetTransform().SetLocalScale({2, 2, 2}); }, 2},
        {"point moved", [](BezierSpline& s) { s.SetControlPoint(6, {16, 0, 0}); }, 0},
        {"points edited directly", [](BezierSpline& s) { s.points[3].y += 1; }, 0},
    };
    for (const Case& c : cases) {
        BezierSpline& changed = Make();
        ASSERT_TRUE(changed.CalculateArcLenghts(40));
        c.change(changed);
        EXPECT_TRUE(changed.CalculateArcLenghts(40)) << c.name;
        BezierSpline& fresh = Make();
        c.change(fresh);
        fresh.CalculateArcLenghts(40);
        // Exact equality can be asked for because both splines go through the same arithmetic on
        // the same data.
        EXPECT_EQ(changed.GetArcDistances(), fresh.GetArcDistances()) << c.name;
        if (c.lengthFactor > 0) EXPECT_NEAR(changed.GetAccurateDistance(), length * c.lengthFactor, 1e-4f * length) << c.name;
        else EXPECT_GT(std::abs(changed.GetAccurateDistance() - length), 1e-2f) << c.name;
    }

    // Half the samples force a rebuild. The table has one entry more than the sample count, and
    // the coarser steps measure the curve less closely, hence the 1 % tolerance.
    EXPECT_TRUE(spline.CalculateArcLenghts(20));
    EXPECT_EQ(spline.GetArcDistances().size(), 21u);
    EXPECT_NEAR(spline.GetAccurateDistance(), length, 1e-2f * length);
}

}  // namespace
