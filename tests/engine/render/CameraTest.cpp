#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() { Screen::SetResolution(1000, 500); }
    ~CameraTest() override { Screen::Reset(); }
    Camera& Make(const char* tag = "MainCamera") {
        GameObject& o = GameObject::Create("Camera");
        o.SetTag(tag);
        return o.AddComponent<Camera>();
    }
    Engine engine;
};

TEST_F(CameraTest, PointsMapBetweenWorldViewportAndScreen) {
    Camera& camera = Make();
    camera.fieldOfView = 90;  // at distance d the view is 2d high and 4d wide on a 2:1 screen
    // Straight ahead is the middle; the corners of the view at 10 m are 20 m wide either side.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {500, 250, 10});
    ExpectNear(camera.WorldToViewportPoint({20, 10, 10}), {1, 1, 10});
    ExpectNear(camera.WorldToViewportPoint({-10, -5, 10}), {0.25f, 0.25f, 10});

    // Moved and turned, every conversion still round-trips.
    camera.GetTransform().SetPositionAndRotation({3, 4, -5}, Quaternions::Euler(20, -35, 10));
    const Vector3 world(1, 2, 6);
    const Vector3 screen = camera.WorldToScreenPoint(world);
    EXPECT_GT(screen.z, 0);
    ExpectNear(camera.ScreenToWorldPoint(screen), world);
    const Ray ray = camera.ScreenPointToRay(Vector2(screen));
    const float along = glm::dot(world - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), world);

    // A camera on the right half of the screen.
    camera.GetTransform().SetPositionAndRotation({0, 0, 0}, Quaternions::Identity);
    camera.rect = {0.5f, 0, 0.5f, 1};
    EXPECT_NEAR(camera.Aspect(), 1, 1e-6f);
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {750, 250, 10});
}

TEST_F(CameraTest, OrthographicViewsKeepSizeWithDistance) {
    Camera& camera = Make();
    camera.orthographic = true;
    camera.orthographicSize = 5;  // 10 m high, 20 m wide
    ExpectNear(camera.WorldToViewportPoint({10, 5, 3}), {1, 1, 3});
    ExpectNear(camera.WorldToViewportPoint({10, 5, 300}), {1, 1, 300});
    const Ray ray = camera.ScreenPointToRay({0, 0});
    ExpectNear(ray.direction, {0, 0, 1});
    ExpectNear(ray.origin, {-10, -5, camera.nearClipPlane});
}

TEST_F(CameraTest, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    Camera& other = Make("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& main = Make();
    EXPECT_EQ(Camera::Main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    other.GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &other);
}

}  // namespace
}  // namespace engine
