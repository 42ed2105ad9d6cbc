// Ragdolls from template data: kinematic while alive (carried by the model), falling and settling
// with the joints inside their limits once released; and the same scene stepped twice giving the
// same poses bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/Joints.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine {
namespace {

using RagdollTest = PhysicsTest;

// Degrees between a bone's turn relative to its parent now and at rest.
float TurnFromRest(const Quaternion& parentNow, const Quaternion& childNow, const Quaternion& restRelative) {
    // Both rotations are taken relative to the parent, so a turn of the whole ragdoll cancels out
    // and only the bend at the joint is left.
    const Quaternion relative = glm::inverse(parentNow) * childNow;
    Quaternion d = glm::inverse(restRelative) * relative;
    // A quaternion and its negative are the same rotation. Keeping w at or above zero picks the
    // shorter way round, so a turn of 350 degrees is measured as 10.
    if (d.w < 0) d = -d;
    // The scalar part is the cosine of half the angle: w = 0.7071 gives 2 * 45 = 90 degrees.
    // Rounding can push w just past 1, where acos returns NaN, hence the min.
    return glm::degrees(2 * std::acos(std::min(1.0f, d.w)));
}

TEST_F(RagdollTest, KinematicWhileAliveThenFallsAndSettlesInsideItsLimits) {
    MakeFloor();
    auto ragdollTemplate = testsupport::RagdollTemplate();
    ASSERT_TRUE(ragdollTemplate);
    GameObject& ragdoll = *Instantiate(ragdollTemplate);
    ragdoll.GetTransform().SetPosition({0, 0.3f, 0});
    Transform& model = *ragdoll.GetTransform().Find("Model");
    ASSERT_EQ(ragdoll.GetComponentsInChildren<Rigidbody>().size(), 11u);
    ASSERT_EQ(ragdoll.GetComponentsInChildren<Joint>().size(), 10u);

    // Taken before the first step and in the order of RagdollBones(), so that rest[i] belongs to
    // bones[i] in the limit check at the end.
    std::vector<Quaternion> rest;
    for (const auto& bone : testsupport::RagdollBones()) {
        Transform* t = ragdoll.GetTransform().Find(bone.path);
        ASSERT_TRUE(t) << bone.path;
        // A bone with an empty parent path is measured against the model itself.
        Transform* parent = *bone.parent ? ragdoll.GetTransform().Find(bone.parent) : &model;
        rest.push_back(glm::inverse(parent->Rotation()) * t->Rotation());
    }
    Step(10);
    Transform& head = *ragdoll.GetTransform().Find("Model/Hips/Spine/Head");
    const float standing = head.Position().y;
    // The root's lift of 0.3 is the first term; the sum, 1.82, must still hold after ten steps
    // under gravity.
    EXPECT_NEAR(standing, 0.3f + 0.95f + 0.27f + 0.3f, 1e-4f) << "held up while alive";
    // Only the root object is moved, so the head and the bodies can reach x = 1 only by following
    // it.
    ragdoll.GetTransform().SetPosition({1, 0.3f, 0});
    Step();
    EXPECT_NEAR(head.Position().x, 1, 1e-4f) << "carried with its model";
    EXPECT_NEAR(ragdoll.GetComponentInChildren<Rigidbody>()->position().x, 1, 1e-4f) << "and its bodies with it";

    testsupport::ReleaseRagdoll(ragdoll);
    Step(300);
    EXPECT_LT(head.Position().y, 0.6f) << "fallen";
    EXPECT_GT(head.Position().y, 0.0f) << "onto the floor, not through it";
    float fastest = 0;
    // The fastest body decides, so a single limb that still jitters fails the test.
    for (Rigidbody* b : ragdoll.GetComponentsInChildren<Rigidbody>()) fastest = std::max(fastest, glm::length(b->velocity()));
    EXPECT_LT(fastest, 0.2f) << "settled";
    const auto& bones = testsupport::RagdollBones();
    // Index 0 is skipped as the root, which has no parent bone to be joined to: 11 bodies share 10
    // joints.
    for (std::size_t i = 1; i < bones.size(); ++i) {
        Transform* t = ragdoll.GetTransform().Find(bones[i].path);
        Transform* parent = ragdoll.GetTransform().Find(bones[i].parent);
        // The solver may overshoot a little: a bone limited to 40 degrees passes up to 48.
        EXPECT_LE(TurnFromRest(parent->Rotation(), t->Rotation(), rest[i]), bones[i].limit + 8) << bones[i].path;
        EXPECT_LT(glm::length(t->Position() - parent->Position()), 0.7f) << bones[i].path << " stays joined";
    }
}

// Every body's pose after a pile of boxes and a released ragdoll have stepped 150 frames.
std::vector<float> RunScene() {
    MakeFloor();
    testsupport::MakeBoxes(60);
    GameObject& ragdoll = *Instantiate(testsupport::RagdollTemplate());
    ragdoll.GetTransform().SetPosition({0.3f, 6, 0.2f});
    Engine& engine = Engine::Instance();
    // Ten frames with the ragdoll still held and 140 after its release make the 150, or 3 seconds
    // at 0.02 s each.
    for (int i = 0; i < 10; ++i) engine.Step(0.02f);
    testsupport::ReleaseRagdoll(ragdoll);
    for (int i = 0; i < 140; ++i) engine.Step(0.02f);
    std::vector<float> poses;
    for (Scene* scene : {&SceneManager::ActiveScene()})
        for (GameObject* root : scene->RootObjects())
            for (Rigidbody* b : root->GetComponentsInChildren<Rigidbody>()) {
                const Vector3 p = b->GetTransform().Position();
                const Quaternion q = b->GetTransform().Rotation();
                // Seven floats a body, appended in traversal order, so the comparison also needs
                // both runs to list their bodies in the same order.
                poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
            }
    return poses;
}

TEST_F(RagdollTest, TheSameSceneSteppedTwiceGivesTheSamePosesBitForBit) {
    const std::vector<float> first = RunScene();
    // The second run has to start from an empty scene, because bodies left over from the first
    // would change both the count and the collisions.
    Restart();
    const std::vector<float> second = RunScene();
    ASSERT_EQ(first.size(), second.size());
    // 71 bodies of seven floats are 497 values; the floor adds none, having no Rigidbody.
    ASSERT_EQ(first.size(), (60u + 11u) * 7u);
    // Comparing bytes is stricter than comparing floats, as 0.0 and -0.0 would differ here. The
    // size check above keeps the read inside both buffers.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace engine
