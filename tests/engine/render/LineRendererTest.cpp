// Lines and trails: their points over time and the boxes the visibility pass sees.
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

class LineRendererTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(LineRendererTest, ATrailDropsPointsAsItMovesAndForgetsThemAfterItsTime) {
    GameObject& o = GameObject::Create("Bullet");
    auto& trail = o.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.25f;
    for (int i = 0; i < 10; ++i) {  // 0.1 units a frame: a point every third frame
        o.GetTransform().SetPosition({0.1f * float(i), 0, 0});
        engine.Step(0.1f);
    }
    // Points at x 0, 0.3, 0.6, 0.9 were added at t 0.1, 0.4, 0.7, 1.0; those older than 0.5 s are gone.
    ASSERT_EQ(trail.PositionCount(), 2);
    EXPECT_NEAR(trail.Points()[0].position.x, 0.6f, 1e-4f);
    trail.emitting = false;
    engine.Step(0.6f);
    EXPECT_EQ(trail.PositionCount(), 0);
}

TEST_F(LineRendererTest, ALineInLocalSpaceIsSeenWhereItsObjectPutsIt) {
    GameObject& eye = GameObject::Create("Camera");
    eye.AddComponent<Camera>();  // at the origin, looking along +z
    GameObject& o = GameObject::Create("Aim");
    auto& line = o.AddComponent<LineRenderer>();
    line.useWorldSpace = false;
    line.positions = {{0, 0, 0}, {0, 0, 2}};
    o.GetTransform().SetPosition({0, 0, -10});  // behind the camera
    engine.Step(0.02f);
    EXPECT_FALSE(line.IsVisible());
    o.GetTransform().SetPosition({0, 0, 5});
    engine.Step(0.02f);
    EXPECT_TRUE(line.IsVisible());
    EXPECT_NEAR(line.WorldBounds().Max().z, 7 + line.startWidth / 2, 1e-4f);
    line.SetPosition(5, {1, 1, 1});  // out of range: ignored
    EXPECT_EQ(line.GetPosition(5), Vector3(0));
}

}  // namespace
}  // namespace engine
