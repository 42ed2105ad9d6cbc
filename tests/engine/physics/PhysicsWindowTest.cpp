// Draws falling boxes and a collapsing ragdoll in a real window on a private X server (Xvfb) and
// compares two screenshots: they differ where the bodies moved and match where nothing did.
// Skipped, saying why, where Xvfb is not installed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/Joints.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "support/WindowTest.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine {
namespace {

std::shared_ptr<Material> Plain(const Color& c) {
    auto m = std::make_shared<Material>(Material::Shader::Unlit);
    m->SetColorProperty(c);
    return m;
}

// A child of the collider's object drawn in the collider's shape.
void Show(Collider& c, const Color& colour) {
    GameObject& look = GameObject::Create("Look", &c.GetTransform());
    auto& r = look.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(Plain(colour));
    Transform& t = look.GetTransform();
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
        t.SetLocalPosition(box->center);
        t.SetLocalScale(glm::abs(box->size));
    } else if (auto* ball = dynamic_cast<SphereCollider*>(&c)) {
        r.mesh = "Sphere";
        t.SetLocalScale(Vector3(2 * ball->radius));
    } else if (auto* pill = dynamic_cast<CapsuleCollider*>(&c)) {
        Vector3 size(2 * pill->radius);
        size[pill->direction] = pill->height;
        t.SetLocalScale(size);
    }
}

class PhysicsWindowTest : public testsupport::WindowTest<PhysicsTest> {
protected:
    PhysicsWindowTest() : WindowTest(240, 320, "physics") {}
};

TEST_F(PhysicsWindowTest, FallingBodiesAndACollapsingRagdollChangeThePicture) {
    GameObject& eye = GameObject::Create("Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>().backgroundColor = {0.1f, 0.1f, 0.2f, 1};
    eye.GetTransform().SetPosition({0, 2.2f, -6});
    eye.GetTransform().LookAt({0, 1.2f, 0});

    GameObject& floor = testsupport::MakeFloor(12);
    Show(*floor.GetComponent<BoxCollider>(), {0.3f, 0.3f, 0.3f, 1});
    for (int i = 0; i < 6; ++i) {
        GameObject& box = MakeBox("Box", {float(i % 3) * 1.2f - 2.6f, 2.5f + float(i / 3) * 1.3f, 1}, {0.6f, 0.6f, 0.6f});
        box.AddComponent<Rigidbody>();
        Show(*box.GetComponent<BoxCollider>(), {0.9f, 0.5f + 0.08f * float(i), 0.1f, 1});
    }
    GameObject& ragdoll = *Instantiate(testsupport::RagdollTemplate());
    ragdoll.GetTransform().SetPosition({1.2f, 0, 0.5f});
    for (Collider* c : ragdoll.GetComponentsInChildren<Collider>()) Show(*c, {0.2f, 0.8f, 0.3f, 1});

    Step(2);
    auto before = Shot("before");
    testsupport::ReleaseRagdoll(ragdoll);
    ragdoll.GetTransform().Find("Model/Hips/Spine")->GetGameObject().GetComponent<Rigidbody>()->AddForce(
        {0, 0, 2}, ForceMode::VelocityChange);
    Step(90);
    auto after = Shot("after");
    ASSERT_TRUE(before && after);

    auto same = [](const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    };
    // Where the boxes fell from and where the figure stood, the picture changed; the top corner
    // (nothing there) stayed the background.
    int changed = 0, cornerChanged = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) {
            const bool differs = !same(before->GetPixel(x, y), after->GetPixel(x, y));
            changed += differs;
            if (x >= 200 && y >= 290) cornerChanged += differs;
        }
    EXPECT_GT(changed, 1500) << "the bodies moved";
    EXPECT_EQ(cornerChanged, 0);
    EXPECT_TRUE(same(after->GetPixel(230, 310), {0.1f, 0.1f, 0.2f, 1}));
    int greenBefore = 0, greenAfter = 0;  // the standing figure's column, above the floor
    for (int y = 160; y < 280; ++y)
        for (int x = 0; x < 240; ++x) {
            const Color b = before->GetPixel(x, y), a = after->GetPixel(x, y);
            greenBefore += b.g > 0.6f && b.r < 0.4f;
            greenAfter += a.g > 0.6f && a.r < 0.4f;
        }
    EXPECT_GT(greenBefore, 50) << "the figure stands in the first picture";
    EXPECT_LT(greenAfter, greenBefore / 4) << "and lies in the second";
}

}  // namespace
}  // namespace engine
