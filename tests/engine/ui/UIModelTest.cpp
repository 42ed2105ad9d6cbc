// A 3D model inside a screen: its box and fit (headless), and in a real window that the canvas
// draws it in its place among the graphics with its own light while no camera draws it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModel.h"
#include "support/WindowTest.h"

namespace engine {
namespace {

GameObject& Part(const char* name, Transform& parent, Vector3 position, Vector3 scale, const char* mesh = "Cube") {
    GameObject& o = GameObject::Create(name, &parent);
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalScale(scale);
    o.AddComponent<MeshRenderer>().mesh = mesh;
    return o;
}

TEST(UIModelBounds, BoxOfThePartsInTheRootsSpaceAndItsFit) {
    Engine engine;
    GameObject& root = GameObject::Create("Gun");
    root.GetTransform().SetLocalPosition({100, 50, 0});  // the root's own placement is left out
    root.GetTransform().SetLocalScale({7, 7, 7});
    Part("Slide", root.GetTransform(), {0.1f, 0.05f, 0}, {0.3f, 0.08f, 0.06f});
    GameObject& grip = GameObject::Create("Grip", &root.GetTransform());
    grip.GetTransform().SetLocalPosition({0, -0.06f, 0});
    grip.GetTransform().SetLocalEulerAngles({0, 0, 90});
    Part("Child", grip.GetTransform(), {0, 0, 0}, {0.16f, 0.075f, 0.05f});  // turned by its parent
    GameObject& hidden = Part("Hidden", root.GetTransform(), {5, 5, 5}, {1, 1, 1});
    hidden.SetActive(false);

    const Bounds b = UIModel::LocalBounds(root.GetTransform());
    EXPECT_NEAR(b.Min().x, -0.05f, 1e-4f);   // the slide's left end
    EXPECT_NEAR(b.Max().x, 0.25f, 1e-4f);    // its right end
    EXPECT_NEAR(b.Min().y, -0.14f, 1e-4f);   // the turned grip, 0.16 tall
    EXPECT_NEAR(b.Max().y, 0.09f, 1e-4f);
    // 0.3 x 0.23 into 150 x 150 at 0.9: limited by the width.
    EXPECT_NEAR(UIModel::FitScale(b, {150, 150}), 150 / 0.3f * 0.9f, 0.01f);

    GameObject& empty = GameObject::Create("Empty");
    GameObject::Create("NoMesh", &empty.GetTransform());
    const Bounds none = UIModel::LocalBounds(empty.GetTransform());
    EXPECT_EQ(none.extents, Vector3(0));
    EXPECT_EQ(UIModel::FitScale(none, {150, 150}), 1.0f) << "an empty box keeps scale 1";
}

bool Near(const Color& got, const Color& want) {
    return std::abs(got.r - want.r) < 0.1f && std::abs(got.g - want.g) < 0.1f && std::abs(got.b - want.b) < 0.1f;
}

class UIModelWindowTest : public testsupport::WindowTest<> {
protected:
    UIModelWindowTest() : testsupport::WindowTest<>(200, 200, "uimodel") {}
};

// A lit cube in a 100x100 box in the middle of a 200x200 canvas (1 unit = 1 pixel), a grey image
// over its top-right corner, an unlit camera background of blue.
TEST_F(UIModelWindowTest, TheCanvasDrawsTheModelInItsPlaceWithItsOwnLight) {
    Engine engine;
    GameObject& eye = GameObject::Create("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.backgroundColor = {0, 0, 1, 1};
    GameObject& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.scaleWithScreenSize = false;
    canvas.UpdatePlacement();
    auto& box = static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>("Box", &canvasObject.GetTransform()).GetTransform());
    box.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    UIModel& view = box.GetGameObject().AddComponent<UIModel>();
    view.lightDirection = {0, 0, -1};  // straight at the face the player sees
    view.lightColor = {1, 0, 0, 1};
    view.ambientLight = {0, 0, 0, 1};
    GameObject& cube = Part("Cube", box.GetTransform(), {0, 0, 0}, {80, 80, 80});
    auto& over = static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>("Over", &canvasObject.GetTransform()).GetTransform());
    over.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {30, 30}, {40, 40});
    over.GetGameObject().AddComponent<Image>().color = {0.5f, 0.5f, 0.5f, 1};

    Frames(engine, 2);
    auto shot = Shot("lit");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(shot->GetPixel(90, 90), {1, 0, 0, 1})) << "the cube's face in the view's red light";
    EXPECT_TRUE(Near(shot->GetPixel(135, 135), {0.5f, 0.5f, 0.5f, 1})) << "the image after it draws over it";
    EXPECT_TRUE(Near(shot->GetPixel(20, 20), {0, 0, 1, 1})) << "around the box, the camera's background";

    // A camera looking at the cube's world place draws nothing of it; a view faded out hides it.
    eye.GetTransform().SetPosition(cube.GetTransform().Position() - Vector3(0, 0, 300));
    box.GetGameObject().AddComponent<CanvasGroup>().alpha = 0;
    Frames(engine, 2);
    shot = Shot("hidden");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(shot->GetPixel(90, 90), {0, 0, 1, 1})) << "neither the camera nor the faded view draws it";
}

}  // namespace
}  // namespace engine
