// Visibility callbacks from the cameras' frustums, computed headless in every frame's render phase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

class Watcher : public Component, public VisibilityReceiver {
public:
    std::vector<std::string> heard;
    void OnBecameVisible() override { heard.push_back("visible"); }
    void OnBecameInvisible() override { heard.push_back("invisible"); }
};

class VisibilityTest : public ::testing::Test {
protected:
    VisibilityTest() {
        Screen::SetResolution(1080, 1920);
        GameObject& eye = GameObject::Create("Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Camera>();  // at the origin, looking along +z
        GameObject& o = GameObject::Create("Crate");
        o.GetTransform().SetPosition({0, 0, 5});
        renderer = &o.AddComponent<MeshRenderer>();
        watcher = &o.AddComponent<Watcher>();
        crate = &o;
    }
    ~VisibilityTest() override { Screen::Reset(); }
    void MoveTo(const Vector3& p) {
        crate->GetTransform().SetPosition(p);
        engine.Step(1.0f / 60);
    }

    Engine engine;
    Camera* camera;
    GameObject* crate;
    MeshRenderer* renderer;
    Watcher* watcher;
};

TEST_F(VisibilityTest, CallbacksFollowTheObjectInAndOutOfView) {
    engine.Step(1.0f / 60);
    EXPECT_TRUE(renderer->IsVisible());
    MoveTo({0, 0, -5});     // behind the camera
    MoveTo({0, 0, -6});     // still out: nothing new
    MoveTo({40, 0, 10});    // beside the view: a 1-unit cube is far outside 60 degrees
    MoveTo({3.2f, 0, 10});  // its box pokes into the right edge (half width at 10 is ~3.25)
    MoveTo({0, 0, 2000});   // beyond the far plane
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
}

TEST_F(VisibilityTest, RenderersLeavingKeepTheOthersInOrderAndInView) {
    // Boxes in view, one per column; some leave (disabled, destroyed, put out), one comes back.
    std::vector<MeshRenderer*> row;
    std::vector<Watcher*> watchers;
    for (int i = 0; i < 6; ++i) {
        GameObject& o = GameObject::Create("Box" + std::to_string(i));
        o.GetTransform().SetPosition({float(i - 3), 0, 12});
        row.push_back(&o.AddComponent<MeshRenderer>());
        watchers.push_back(&o.AddComponent<Watcher>());
    }
    engine.Step(1.0f / 60);
    row[1]->SetEnabled(false);
    Destroy(&row[2]->GetGameObject());
    row[4]->GetGameObject().SetActive(false);
    engine.Step(1.0f / 60);
    row[1]->SetEnabled(true);
    row[5]->GetGameObject().GetTransform().SetPosition({0, 0, -12});  // behind the camera
    engine.Step(1.0f / 60);

    const std::vector<Renderer*> expected{renderer, row[0], row[3], row[5], row[1]};
    EXPECT_EQ(Renderer::All(), expected);
    for (int i : {0, 1, 3}) EXPECT_TRUE(row[std::size_t(i)]->IsVisible()) << i;
    EXPECT_FALSE(row[5]->IsVisible());
    EXPECT_EQ(watchers[1]->heard, (std::vector<std::string>{"visible", "invisible", "visible"}));
    EXPECT_EQ(watchers[5]->heard, (std::vector<std::string>{"visible", "invisible"}));
}

// The pass tests a box against all six planes at once; its verdict must be the frustum's own, just
// inside and just outside each plane, for a box turned so that its extents differ on every axis.
TEST_F(VisibilityTest, ThePassAgreesWithTheFrustumAtEachOfItsPlanes) {
    camera->farClipPlane = 50;
    crate->GetTransform().SetLocalScale({0.5f, 1, 2});
    crate->GetTransform().SetLocalEulerAngles({0, 30, 10});
    const Frustum frustum = Frustum::FromMatrix(camera->ProjectionMatrix() * camera->WorldToCameraMatrix());
    struct Case {
        const char* edge;
        Vector3 in, out;  // the crate's centre just inside and just outside that edge
    };
    // At depth 10 the view's half width is near 3.25 and its half height near 5.77.
    const Case cases[] = {
        {"left", {-3.8f, 0, 10}, {-4.6f, 0, 10}},    {"right", {3.8f, 0, 10}, {4.6f, 0, 10}},
        {"bottom", {0, -6.4f, 10}, {0, -7.2f, 10}}, {"top", {0, 6.4f, 10}, {0, 7.2f, 10}},
        {"near", {0, 0, 0.9f}, {0, 0, -1.5f}},      {"far", {0, 0, 50.5f}, {0, 0, 51.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        for (const bool inside : {true, false}) {
            MoveTo(inside ? c.in : c.out);
            const bool expected = frustum.Intersects(renderer->WorldBounds());
            EXPECT_EQ(renderer->IsVisible(), expected) << (inside ? "inside" : "outside");
            EXPECT_EQ(expected, inside) << "the case does not straddle its edge";
        }
    }
}

TEST_F(VisibilityTest, CullingMaskAndDisabledCamerasHideIt) {
    crate->SetLayer(8);
    camera->cullingMask = ~(1u << 8);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(watcher->heard.empty());
    camera->cullingMask = 1u << 8;
    engine.Step(1.0f / 60);
    camera->SetEnabled(false);
    engine.Step(1.0f / 60);
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"visible", "invisible"}));
}

TEST_F(VisibilityTest, ADisabledRendererBecomesInvisibleAtOnce) {
    engine.Step(1.0f / 60);
    renderer->SetEnabled(false);
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"visible", "invisible"}));
    renderer->SetEnabled(true);
    engine.Step(1.0f / 60);
    EXPECT_EQ(watcher->heard.size(), 3u);
}

TEST_F(VisibilityTest, ASkinnedRendererIsSeenThroughItsBones) {
    GameObject& body = GameObject::Create("Body");
    body.GetTransform().SetPosition({0, 0, -5});  // its mesh is behind the camera
    auto& skinned = body.AddComponent<SkinnedMeshRenderer>();
    GameObject& hand = GameObject::Create("Hand", &body.GetTransform());
    hand.GetTransform().SetPosition({0, 0, 5});  // a bone in view
    engine.Step(1.0f / 60);
    EXPECT_TRUE(skinned.IsVisible());
    hand.GetTransform().SetPosition({0, 0, -6});
    engine.Step(1.0f / 60);
    EXPECT_FALSE(skinned.IsVisible());
}

// The pass keeps each box between frames; every change that moves a box must still reach it. Each
// case starts from a cube just outside the right edge of the view (seen, then not) below two
// holders, and makes one change that should bring it into view.
TEST_F(VisibilityTest, AKeptBoxFollowsEveryChangeThatMovesIt) {
    struct Case {
        const char* name;
        void (*change)(GameObject& root, GameObject& holder, MeshRenderer& item);
    };
    const Case cases[] = {
        {"its own scale", [](GameObject&, GameObject&, MeshRenderer& r) { r.GetTransform().SetLocalScale({4, 1, 1}); }},
        {"its mesh name", [](GameObject&, GameObject&, MeshRenderer& r) { r.mesh = "Plane"; }},
        {"its holder moving", [](GameObject&, GameObject& h, MeshRenderer&) { h.GetTransform().SetPosition({-2, 0, 0}); }},
        {"the root turning",
         [](GameObject& root, GameObject&, MeshRenderer&) { root.GetTransform().SetLocalEulerAngles({0, -20, 0}); }},
        {"the root moving twice in a frame",
         [](GameObject& root, GameObject&, MeshRenderer&) {
             root.GetTransform().SetPosition({9, 0, 0});
             root.GetTransform().SetPosition({-2, 0, 0});
         }},
        {"a new parent, keeping its local place",
         [](GameObject&, GameObject&, MeshRenderer& r) {
             GameObject& left = GameObject::Create("Left");
             left.GetTransform().SetPosition({-2, 0, 0});
             r.GetTransform().SetParent(&left.GetTransform(), false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& root = GameObject::Create("Root");
        GameObject& holder = GameObject::Create("Holder", &root.GetTransform());
        GameObject& item = GameObject::Create("Item", &holder.GetTransform());
        item.GetTransform().SetPosition({0, 0, 10});
        auto& r = item.AddComponent<MeshRenderer>();
        engine.Step(1.0f / 60);
        ASSERT_TRUE(r.IsVisible());
        item.GetTransform().SetPosition({4.5f, 0, 10});  // its box ends at x 4, the view's edge is near 3.25
        engine.Step(1.0f / 60);
        ASSERT_FALSE(r.IsVisible());
        c.change(root, holder, r);
        engine.Step(1.0f / 60);
        EXPECT_TRUE(r.IsVisible());
        Destroy(&root);
        Destroy(GameObject::Find("Left"));
        engine.Step(1.0f / 60);
    }
}

}  // namespace
}  // namespace engine
