// Transforms: world and local placement under rotated and scaled parents, reparenting, point
// conversions, Euler angles, sibling order.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

constexpr float kEps = 1e-4f;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float eps = kEps) {
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vector3(eps)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Compared by what they do to two axes (q and -q are the same rotation); eps is about radians.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float eps = kEps) {
    if (Near(a * Vectors::Forward, b * Vectors::Forward, eps) && Near(a * Vectors::Up, b * Vectors::Up, eps))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ: (" << a.w << ", " << a.x << ", " << a.y << ", " << a.z
                                         << ") vs (" << b.w << ", " << b.x << ", " << b.y << ", " << b.z << ")";
}

class TransformTest : public ::testing::Test {
protected:
    Transform& Make(const std::string& name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent).GetTransform();
    }
    Engine engine;
};

TEST_F(TransformTest, WorldPlacementUnderARotatedScaledParent) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({0, 90, 0});  // +x turns to -z
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("Child", &parent);
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalEulerAngles({0, 90, 0});

    EXPECT_TRUE(Near(child.Position(), {1, 2, 1}));
    EXPECT_TRUE(SameRotation(child.Rotation(), Quaternions::Euler(0, 180, 0)));
    EXPECT_TRUE(Near(child.Forward(), {0, 0, -1}));
    EXPECT_TRUE(Near(child.LossyScale(), {2, 2, 2}));

    // Setting the world placement writes the matching local one.
    child.SetPosition({5, 2, 3});
    EXPECT_TRUE(Near(child.LocalPosition(), {0, 0, 2}));
    child.SetRotation(Quaternions::Identity);
    EXPECT_TRUE(SameRotation(child.LocalRotation(), Quaternions::Euler(0, -90, 0)));
}

// The world matrix is cached: moving an ancestor must reach a child read before the move.
TEST_F(TransformTest, MovingAnAncestorMovesCachedDescendants) {
    Transform& root = Make("Root");
    Transform& mid = Make("Mid", &root);
    Transform& leaf = Make("Leaf", &mid);
    leaf.SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Near(leaf.Position(), {0, 0, 1}));
    root.SetLocalPosition({10, 0, 0});
    mid.SetLocalPosition({0, 1, 0});  // mid was dirty already: the leaf must still follow
    EXPECT_TRUE(Near(leaf.Position(), {10, 1, 1}));
    root.Rotate({0, 90, 0});
    EXPECT_TRUE(Near(leaf.Position(), {11, 1, 0}));
    EXPECT_TRUE(Near(leaf.TransformPoint({0, 0, 1}), {12, 1, 0}));
}

// Seeded replays compare placements exactly: the world matrix is glm's T * R * S product down the
// chain bit for bit, the sign of a zero included (a mirrored axis gives -0 terms).
TEST_F(TransformTest, WorldMatrixIsTheProductDownTheChainBitForBit) {
    struct Placement {
        Vector3 position, eulerDegrees, scale;
    };
    const Placement chain[] = {{{1.5f, -2, 3.25f}, {10, 73, -31}, {2, 0.5f, 3}},
                               {{0.1f, 0.2f, -0.3f}, {-170, 12.5f, 45}, {-1, 1, 2.5f}},  // mirrored
                               {{7, 0, -0}, {0, 0, 0}, {0.3f, -0.7f, -1.1f}}};
    Transform* parent = nullptr;
    Matrix4x4 expected(1.0f);
    for (const Placement& p : chain) {
        Transform& t = Make("Link", parent);
        t.SetLocalPosition(p.position);
        t.SetLocalEulerAngles(p.eulerDegrees);
        t.SetLocalScale(p.scale);
        const Matrix4x4 r = glm::mat4_cast(t.LocalRotation());
        const Matrix4x4 local(r[0] * p.scale.x, r[1] * p.scale.y, r[2] * p.scale.z, Vector4(p.position, 1));
        expected = parent ? expected * local : local;
        const Matrix4x4& world = t.LocalToWorld();
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(std::bit_cast<std::uint32_t>(world[i][k]), std::bit_cast<std::uint32_t>(expected[i][k]))
                    << "column " << i << ", row " << k << ": " << world[i][k] << " against " << expected[i][k];
        parent = &t;
    }
}

// HasChanged is set whenever this placement or one above it changes, whoever cleared it last.
TEST_F(TransformTest, HasChangedReachesDescendantsOnEveryMove) {
    Transform& root = Make("Root");
    Transform& child = Make("Child", &root);
    Transform& leaf = Make("Leaf", &child);
    for (Transform* t : {&root, &child, &leaf}) t->SetHasChanged(false);
    root.SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(leaf.HasChanged());
    leaf.SetHasChanged(false);  // a consumer that did not need the new placement
    root.SetLocalPosition({2, 0, 0});  // nobody read the placement in between
    EXPECT_TRUE(leaf.HasChanged());
    EXPECT_TRUE(Near(leaf.Position(), {2, 0, 0}));

    child.SetHasChanged(false);
    leaf.SetHasChanged(false);
    root.SetLocalScale({2, 2, 2});
    root.SetLocalEulerAngles({0, 90, 0});
    EXPECT_TRUE(child.HasChanged());
    EXPECT_TRUE(leaf.HasChanged());
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({0, 5, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 2});

    Transform& kept = Make("KeepsWorld");
    kept.SetLocalPosition({1, 1, 1});
    kept.SetLocalEulerAngles({10, 20, 30});
    kept.SetParent(&parent);
    EXPECT_TRUE(Near(kept.Position(), {1, 1, 1}));
    EXPECT_TRUE(SameRotation(kept.Rotation(), Quaternions::Euler(10, 20, 30)));
    EXPECT_TRUE(Near(kept.LossyScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(kept.LocalScale(), {0.5f, 0.5f, 0.5f}));

    Transform& local = Make("KeepsLocal");
    local.SetLocalPosition({1, 0, 0});
    local.SetParent(&parent, false);
    EXPECT_TRUE(Near(local.LocalPosition(), {1, 0, 0}));
    EXPECT_TRUE(Near(local.Position(), {0, 7, 0}));  // z 90 turns +x to +y, scaled by 2

    // Back to the scene root keeping the world placement; the object is a root again.
    local.SetParent(nullptr);
    EXPECT_TRUE(Near(local.Position(), {0, 7, 0}));
    EXPECT_EQ(local.Parent(), nullptr);
    const auto roots = SceneManager::ActiveScene().RootObjects();
    EXPECT_EQ(roots.back(), &local.GetGameObject());

    // A parent below itself is refused.
    Transform& grandchild = Make("Grandchild", &kept);
    kept.SetParent(&grandchild);
    EXPECT_EQ(kept.Parent(), &parent);
}

TEST_F(TransformTest, TransformPointAndInverseRoundTrip) {
    Transform& a = Make("A");
    a.SetLocalPosition({3, -1, 2});
    a.SetLocalEulerAngles({30, 45, 60});
    a.SetLocalScale({1, 2, 3});
    Transform& b = Make("B", &a);
    b.SetLocalPosition({-2, 0.5f, 4});
    b.SetLocalEulerAngles({-15, 200, 5});
    b.SetLocalScale({0.5f, 1, 4});
    for (const Vector3 p : {Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(-7, 0.25f, 100)}) {
        EXPECT_TRUE(Near(b.InverseTransformPoint(b.TransformPoint(p)), p, 1e-3f));
        EXPECT_TRUE(Near(b.TransformPoint(b.InverseTransformPoint(p)), p, 1e-3f));
    }
    EXPECT_TRUE(Near(b.TransformPoint({0, 0, 0}), b.Position()));
    EXPECT_TRUE(Near(b.TransformDirection({0, 0, 1}), b.Forward()));
    EXPECT_TRUE(Near(b.InverseTransformDirection(b.Forward()), {0, 0, 1}));
}

TEST(EulerTest, AnglesRoundTrip) {
    // Degrees as written (x, y, z) and as read back, each in [0, 360).
    struct Case {
        Vector3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},          {{30, 0, 0}, {30, 0, 0}},        {{0, 45, 0}, {0, 45, 0}},
        {{0, 0, 60}, {0, 0, 60}},        {{10, 20, 30}, {10, 20, 30}},    {{-10, -20, -30}, {350, 340, 330}},
        {{45, 180, 270}, {45, 180, 270}}, {{89, 10, 20}, {89, 10, 20}},   {{-89, 300, 5}, {271, 300, 5}},
        {{0, 360, 0}, {0, 0, 0}},         {{0, 720.5f, 0}, {0, 0.5f, 0}}, {{120, 0, 0}, {60, 180, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "in " << c.in.x << " " << c.in.y << " " << c.in.z);
        const Quaternion q = Quaternions::Euler(c.in);
        EXPECT_TRUE(Near(Quaternions::EulerAngles(q), c.out, 2e-3f));
        EXPECT_TRUE(SameRotation(Quaternions::Euler(Quaternions::EulerAngles(q)), q));
    }
    // At and near straight up or down (where z folds into y) the rotation read back is the same.
    for (const Vector3 in : {Vector3(90, 10, 20), Vector3(-90, 10, 20), Vector3(89.99f, 40, 30), Vector3(89.9f, 40, 150),
                             Vector3(-89.8f, 0, 90), Vector3(270.05f, 200, 45)}) {
        const Quaternion q = Quaternions::Euler(in);
        EXPECT_TRUE(SameRotation(Quaternions::Euler(Quaternions::EulerAngles(q)), q)) << in.x;
    }
    // The order is z, then x, then y: a roll of the nose, then pitch, then heading.
    EXPECT_TRUE(Near(Quaternions::Euler(90, 90, 0) * Vectors::Forward, {0, -1, 0}));
    EXPECT_TRUE(Near(Quaternions::Euler(0, 90, 90) * Vectors::Up, {0, 0, 1}));
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    const Vector3 targets[] = {{0, 0, 5}, {3, 0, 0}, {-1, 2, -3}, {0, 7, 0}, {0, -2, 0}, {0.001f, 1, 0}};
    for (const Vector3& target : targets) {
        SCOPED_TRACE(::testing::Message() << target.x << " " << target.y << " " << target.z);
        const Quaternion q = Quaternions::LookRotation(target);
        EXPECT_TRUE(Near(q * Vectors::Forward, glm::normalize(target)));
        // Up stays as upright as the direction allows: no roll.
        const Vector3 right = q * Vectors::Right;
        EXPECT_NEAR(right.y, 0, kEps);
        EXPECT_NEAR(glm::length(right), 1, kEps);
    }
    Transform& eye = Make("Eye");
    eye.SetPosition({1, 1, 1});
    eye.LookAt({1, 1, 4});
    EXPECT_TRUE(SameRotation(eye.Rotation(), Quaternions::Identity));
    eye.LookAt({4, 1, 1});
    const Quaternion facingRight = eye.Rotation();
    EXPECT_TRUE(Near(eye.Forward(), {1, 0, 0}));
    eye.LookAt(eye.Position());  // nowhere to look: keeps its rotation
    EXPECT_TRUE(SameRotation(eye.Rotation(), facingRight));
}

TEST_F(TransformTest, SiblingOrder) {
    Transform& parent = Make("P");
    std::vector<Transform*> kids;
    for (const char* n : {"a", "b", "c", "d"}) kids.push_back(&Make(n, &parent));
    auto order = [&] {
        std::string s;
        for (int i = 0; i < parent.ChildCount(); ++i) s += parent.GetChild(i)->GetGameObject().Name();
        return s;
    };
    kids[3]->SetAsFirstSibling();
    EXPECT_EQ(order(), "dabc");
    kids[3]->SetAsLastSibling();
    kids[0]->SetSiblingIndex(2);
    EXPECT_EQ(order(), "bcad");
    EXPECT_EQ(kids[0]->GetSiblingIndex(), 2);
    kids[1]->SetSiblingIndex(99);  // clamped
    kids[2]->SetSiblingIndex(-5);
    EXPECT_EQ(order(), "cadb");
    EXPECT_EQ(parent.GetChild(4), nullptr);
    EXPECT_EQ(parent.GetChild(-1), nullptr);

    // Roots of the scene order the same way.
    Transform& r2 = Make("R2");
    Transform& r3 = Make("R3");
    r3.SetSiblingIndex(0);
    EXPECT_EQ(SceneManager::ActiveScene().RootObjects().front(), &r3.GetGameObject());
    r3.SetSiblingIndex(-1);  // clamped to the front, as for children
    EXPECT_EQ(r3.GetSiblingIndex(), 0);
    r2.SetAsLastSibling();
    EXPECT_EQ(SceneManager::ActiveScene().RootObjects().back(), &r2.GetGameObject());
    EXPECT_EQ(r2.GetSiblingIndex(), 2);
}

}  // namespace
}  // namespace engine
