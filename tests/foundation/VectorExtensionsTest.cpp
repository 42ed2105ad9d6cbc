// A random point in a box collider: inside the box of its size around the object's origin, in
// world space, and the same point again from the same seed.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/VectorExtensions.h"

namespace {

using engine::Vector3;

TEST(VectorExtensionsTest, RandomPointsInABoxColliderStayInItsPlacedSize) {
    engine::Engine engine;
    engine::GameObject& crate = engine::GameObject::Create("Crate");
    crate.GetTransform().SetPosition({10, 0, 0});
    crate.GetTransform().SetEulerAngles({0, 90, 0});
    crate.GetTransform().SetLocalScale({2, 2, 2});
    auto& box = crate.AddComponent<engine::BoxCollider>();
    box.size = {1, 2, -4};        // a negative size spans the same range
    box.center = {100, 100, 100};  // not added
    engine::Random::InitState(5);
    Vector3 lowest(1e9f), highest(-1e9f);
    for (int i = 0; i < 500; ++i) {
        const Vector3 local = crate.GetTransform().InverseTransformPoint(Vector3Extensions::GetRandomPointInCollider(box));
        lowest = glm::min(lowest, local);
        highest = glm::max(highest, local);
    }
    EXPECT_GE(lowest.x, -0.5f - 1e-4f);
    EXPECT_LE(highest.x, 0.5f + 1e-4f);
    EXPECT_GE(lowest.y, -1 - 1e-4f);
    EXPECT_LE(highest.y, 1 + 1e-4f);
    EXPECT_GE(lowest.z, -2 - 1e-4f);
    EXPECT_LE(highest.z, 2 + 1e-4f);
    EXPECT_LT(highest.z - lowest.z, 4.01f);
    EXPECT_GT(highest.z - lowest.z, 3.8f) << "spread over the whole size";

    engine::Random::InitState(5);
    const Vector3 a = Vector3Extensions::GetRandomPointInCollider(box);
    engine::Random::InitState(5);
    EXPECT_EQ(a, Vector3Extensions::GetRandomPointInCollider(box));
    EXPECT_NEAR(glm::length(a - Vector3(10, 0, 0)), glm::length(crate.GetTransform().InverseTransformPoint(a)) * 2, 1e-3f)
        << "turned and scaled by the object's transform";
}

}  // namespace
