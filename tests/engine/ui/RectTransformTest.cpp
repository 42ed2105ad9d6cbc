#include <fstream>

#include "UiTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"

namespace engine::testing {
namespace {

struct PressCounter : Component {
    int presses = 0;
    void Count() { ++presses; }
    template <class V> void VisitFields(V&) {}
    template <class V> void VisitFields(V&) const {}
};

// Screen rectangle (x, y, width, height in pixels) of an overlay element.
Vector4 ScreenRect(const RectTransform& rt) {
    const auto c = rt.WorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

void ExpectRect(const Vector4& actual, const Vector4& expected, const char* what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 0.05f) << what << " component " << i;
}

TEST_F(UiTest, AnchoredElementsFollowTheScreenAtEverySizeAndAspect) {
    Canvas& canvas = MakeCanvas(0);
    Transform& root = canvas.GetTransform();
    // A header across the top, a corner button inset from the bottom-right, a stretched panel.
    RectTransform& header = MakeRect("Header", root, {0, 1}, {1, 1}, {0, 0}, {0, 200}, {0.5f, 1});
    RectTransform& button = MakeRect("Button", root, {1, 0}, {1, 0}, {-40, 40}, {200, 100}, {1, 0});
    RectTransform& panel = MakeRect("Panel", root, {0.1f, 0.25f}, {0.9f, 0.75f}, {0, 0}, {0, 0});

    struct Case {
        int width, height;
        float match, scale;  // the canvas scale expected for that screen
    } cases[] = {
        {1080, 1920, 0, 1},         // the reference
        {720, 1280, 0, 2.0f / 3},   // smaller, same aspect
        {1536, 2048, 0, 1536.0f / 1080},  // a 3:4 tablet: the canvas gets shorter
        {1080, 2340, 0, 1},         // a tall phone: the canvas gets taller
        {1920, 1080, 0.5f, 1},      // landscape matched half-way: sqrt(1920/1080 * 1080/1920)
    };
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, c.height);
        canvas.matchWidthOrHeight = c.match;
        Canvas::ForceUpdateCanvases();
        const float s = c.scale, w = float(c.width), h = float(c.height);
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        EXPECT_NEAR(canvas.ScaleFactor(), s, 1e-4f);
        EXPECT_NEAR(canvas.Size().x, w / s, 0.01f);
        EXPECT_NEAR(canvas.Size().y, h / s, 0.01f);
        ExpectRect(ScreenRect(header), {0, h - 200 * s, w, 200 * s}, "header");
        ExpectRect(ScreenRect(button), {w - 240 * s, 40 * s, 200 * s, 100 * s}, "button");
        ExpectRect(ScreenRect(panel), {0.1f * w, 0.25f * h, 0.8f * w, 0.5f * h}, "panel");
    }
}

TEST_F(UiTest, MovingOrReparentingKeepsTheAnchors) {
    Canvas& canvas = MakeCanvas();
    RectTransform& holder = MakeRect("Holder", canvas.GetTransform(), {0, 0}, {0, 0}, {300, 400}, {200, 200});
    RectTransform& item = MakeRect("Item", canvas.GetTransform(), {1, 1}, {1, 1}, {-100, -100}, {50, 50});

    // Moving in the world changes the anchored position, never the anchors.
    item.SetPosition(item.Position() + Vector3(-20, 10, 0));
    EXPECT_NEAR(item.AnchoredPosition().x, -120, 1e-3f);
    EXPECT_NEAR(item.AnchoredPosition().y, -90, 1e-3f);
    EXPECT_EQ(item.AnchorMin(), Vector2(1, 1));

    // Reparenting keeps the world place; the anchored position is now against the holder.
    const Vector3 before = item.Position();
    item.SetParent(&holder);
    EXPECT_NEAR(glm::length(item.Position() - before), 0, 1e-3f);
    const Vector2 expected = Vector2(before) - Vector2(holder.Position()) - Vector2(100, 100);  // anchor = holder's top-right
    EXPECT_NEAR(item.AnchoredPosition().x, expected.x, 1e-3f);
    EXPECT_NEAR(item.AnchoredPosition().y, expected.y, 1e-3f);

    // And a resized holder carries the item with its top-right corner.
    holder.SetSizeDelta({300, 250});
    EXPECT_NEAR(item.Position().x, before.x + 50, 1e-3f);
    EXPECT_NEAR(item.Position().y, before.y + 25, 1e-3f);
}

TEST_F(UiTest, TemplatesBuildRectTransformsAndWireEventsPerCopy) {
    ENGINE_REGISTER(PressCounter);
    ENGINE_METHODS(PressCounter, Count);
    LogCapture log;
    auto panel = Template::LoadFromFile(std::filesystem::path(SLOWMO_TEST_DATA_DIR) / "ui" / "panel.json", "ui/panel");
    ASSERT_TRUE(panel) << log.Text();
    Canvas& canvas = MakeCanvas();
    GameObject* first = Instantiate(panel, &canvas.GetTransform());
    GameObject* second = Instantiate(first, &canvas.GetTransform());
    ASSERT_TRUE(first && second);

    for (GameObject* copy : {first, second}) {
        auto* close = dynamic_cast<RectTransform*>(copy->GetTransform().Find("Close"));
        ASSERT_NE(close, nullptr);
        // The panel stretches with a 50-unit margin; Close sits 20 units inside its top-right corner.
        ExpectRect(ScreenRect(Rect(*copy)), {50, 50, 980, 1820}, "panel");
        ExpectRect(ScreenRect(*close), {1080 - 50 - 20 - 120, 1920 - 50 - 20 - 120, 120, 120}, "close");
    }
    // Built at a world position, the copy is there, with its anchors kept.
    GameObject* placed = Instantiate(panel.get(), Vector3(600, 1000, 0), Quaternions::Identity, &canvas.GetTransform());
    ASSERT_TRUE(placed);
    EXPECT_NEAR(Rect(*placed).Position().x, 600, 1e-3f);
    EXPECT_NEAR(Rect(*placed).AnchoredPosition().x, 60, 1e-3f);
    EXPECT_NEAR(Rect(*placed).AnchoredPosition().y, 40, 1e-3f);
    EXPECT_EQ(Rect(*placed).AnchorMax(), Vector2(1, 1));

    // Each copy's button counts on its own panel: the call's target was remapped with the copy.
    auto buttonOf = [](GameObject* o) { return o->GetTransform().Find("Close")->GetGameObject().GetComponent<Button>(); };
    auto counterOf = [](GameObject* o) { return o->GetComponent<PressCounter>(); };
    ASSERT_TRUE(buttonOf(first) && counterOf(first) && counterOf(second));
    EXPECT_EQ(buttonOf(first)->onClick.PersistentCount(), 1);
    buttonOf(second)->Press();
    buttonOf(second)->Press();
    EXPECT_EQ(counterOf(first)->presses, 0);
    EXPECT_EQ(counterOf(second)->presses, 2);
}

TEST_F(UiTest, AWorldPointMapsIntoAPanelThroughTwoCameras) {
    // The scene camera at the origin looking along +z.
    GameObject& sceneCamera = GameObject::Create("Scene Camera");
    sceneCamera.SetTag("MainCamera");
    Camera& scene = sceneCamera.AddComponent<Camera>();
    // The interface camera somewhere else, turned; its canvas stands in front of it.
    GameObject& uiCamera = GameObject::Create("UI Camera");
    uiCamera.SetTag("UICamera");
    uiCamera.GetTransform().SetPositionAndRotation({50, 100, -20}, Quaternions::Euler(0, 90, 0));
    Camera& ui = uiCamera.AddComponent<Camera>();
    ui.orthographic = true;
    ASSERT_EQ(RectTransform::UICamera(), &ui);

    GameObject& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas.planeDistance = 10;
    canvas.UpdatePlacement();
    RectTransform& panel = MakeRect("Panel", canvasObject.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {400, 1000});

    // At 10 m with a 60-degree view on a 9:16 screen the half view is 5.7735 m high, 3.2476 m wide.
    const Vector3 world(1, 2, 10);
    const Vector2 screen = RectTransform::WorldToScreenPoint(&scene, world);
    EXPECT_NEAR(screen.x, 1080 * (1 / 3.24760f + 1) / 2, 0.05f);
    EXPECT_NEAR(screen.y, 1920 * (2 / 5.77350f + 1) / 2, 0.05f);

    Vector2 local;
    ASSERT_TRUE(panel.WorldPointToLocalPoint(world, &scene, &ui, local));
    // The canvas is 1080x1920 units over the screen, so the point is its screen offset from the panel's centre.
    EXPECT_NEAR(local.x, screen.x - 540 - 100, 0.05f);
    EXPECT_NEAR(local.y, screen.y - 960 + 50, 0.05f);
    EXPECT_TRUE(panel.ContainsScreenPoint(screen, &ui));
    EXPECT_FALSE(panel.ContainsScreenPoint({10, 10}, &ui));
}

}  // namespace
}  // namespace engine::testing
