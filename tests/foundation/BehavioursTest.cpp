// The small behaviours: rotations held or forced on objects, built from templates.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "engine/platform/Random.h"
#include "foundation/AnimationEvent.h"
#include "foundation/ForceRotation.h"
#include "foundation/KeepRotation.h"
#include "game/Game.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Quaternions::Euler;

namespace {

// The inverse of a times b is the turn that leads from a to b, and its angle in degrees is the
// error. Comparing this way avoids Euler angles, where different triples can mean the same
// rotation.
float AngleBetween(const Quaternion& a, const Quaternion& b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

// The templates name their component types as text, so the types are registered before a test
// parses one. The engine member already exists when SetUp runs.
class Behaviours : public testing::Test {
protected:
    void SetUp() override { game::RegisterComponents(); }
    engine::Engine engine_;
};

}  // namespace

TEST_F(Behaviours, KeepRotationHoldsTheWorldRotationUnderATurningParent) {
    const auto original = engine::Template::FromJson(engine::Json::parse(
        R"({"name": "Sign", "children": [{"name": "Label", "components": [{"type": "KeepRotation", "rot": [0, 90, 0]}]}]})"),
        "Test/Sign");
    ASSERT_TRUE(original);
    GameObject* sign = engine::Instantiate(original);
    ASSERT_TRUE(sign);
    engine::Transform& label = *sign->GetTransform().GetChild(0);
    // The parent also pitches by 10 degrees, so correcting the yaw alone would not bring the label
    // back to its world rotation of 90 degrees about y.
    for (float yaw : {30.0f, 120.0f, -45.0f}) {
        sign->GetTransform().SetRotation(Euler(10, yaw, 0));
        // The label is carried along as soon as the parent turns. The frame gives the component
        // its chance to set the rotation again.
        engine_.Step(0.02f);
        EXPECT_NEAR(AngleBetween(label.Rotation(), Euler(0, 90, 0)), 0, 0.01f) << yaw;
    }
}

TEST_F(Behaviours, ForceRotationActsOnceAtStart) {
    GameObject& parent = GameObject::Create("Parent");
    // The turned parent tells world from local rotation: if the 30 degrees were applied locally,
    // the world rotation would be off by the parent's 45 degrees of yaw.
    parent.GetTransform().SetRotation(Euler(0, 45, 0));
    GameObject& object = GameObject::Create("Object", &parent.GetTransform());
    object.AddComponent<ForceRotation>().rotation = {0, 0, 30};
    engine_.Step(0.02f);
    EXPECT_NEAR(AngleBetween(object.GetTransform().Rotation(), Euler(0, 0, 30)), 0, 0.01f);
    // A rotation set by hand after the first frame must survive the next one, which shows that the
    // component does not apply its own again.
    object.GetTransform().SetRotation(Euler(5, 5, 5));
    engine_.Step(0.02f);
    EXPECT_NEAR(AngleBetween(object.GetTransform().Rotation(), Euler(5, 5, 5)), 0, 0.01f);
}

namespace {

std::shared_ptr<engine::AnimatorController> Controller(const char* json) {
    return engine::AnimatorController::FromJson(engine::Json::parse(json), "Test/Controller");
}

}  // namespace

TEST_F(Behaviours, AnimationEventForwardsTheClipsEvent) {
    const auto controller = Controller(R"({
        "clips": [{"name": "Swing", "length": 0.5, "loop": false, "events": [{"time": 0.1, "function": "OnEvent"}]}],
        "layers": [{"states": [{"name": "Swing", "clip": "Swing"}]}]})");
    ASSERT_TRUE(controller);
    GameObject& object = GameObject::Create("Arm");
    object.AddComponent<engine::Animator>().SetController(controller);
    int events = 0;
    // The animator finds the receiver through the function name in the clip's event, on the same
    // object. The lambda counts through a reference, so `events` has to outlive the frames stepped
    // below.
    object.AddComponent<AnimationEvent>().onEvent = [&] { ++events; };
    // Ten frames of 0.05 s cover the whole 0.5 s clip. The event at 0.1 s is passed once, and
    // without looping it does not come round again.
    for (int i = 0; i < 10; ++i) engine_.Step(0.05f);
    EXPECT_EQ(events, 1);
    object.GetComponent<AnimationEvent>()->onEvent = nullptr;
    object.GetComponent<AnimationEvent>()->OnEvent();  // unset: nothing to call
}

TEST_F(Behaviours, EntryRandomisersDrawOnEntering) {
    const auto controller = Controller(R"({
        "parameters": [{"name": "SpeedMultiplier", "type": "float"}, {"name": "IdleIndex", "type": "int"}],
        "layers": [
          {"behaviours": [{"type": "EntryFloatRandomiser", "minimum": 0, "maximum": 1}],
           "states": [{"name": "Idle"}]},
          {"behaviours": [{"type": "EntryRandomiser", "minimum": 1, "maximum": 2}],
           "states": [{"name": "Pose"}]}]})");
    // The default of -1 lies outside the range from 2 to 3, so an animator whose state never drew
    // a value would fail the check. Here the behaviour sits on the state, above it sits on the
    // layers.
    const auto once = Controller(R"({
        "parameters": [{"name": "SpeedMultiplier", "type": "float", "default": -1}],
        "layers": [{"states": [{"name": "Walk", "behaviours": [{"type": "EntryOnceFloatRandomiser", "minimum": 2, "maximum": 3}]}]}]})");
    ASSERT_TRUE(controller && once);
    engine::Random::InitState(3);
    std::vector<engine::Animator*> animators, onceAnimators;
    // Sixty draws under a fixed seed are enough to see both poses and a speed above 1, with the
    // same result on each run.
    for (int i = 0; i < 60; ++i) {
        animators.push_back(&GameObject::Create("Walker").AddComponent<engine::Animator>());
        animators.back()->SetController(controller);
        onceAnimators.push_back(&GameObject::Create("Strider").AddComponent<engine::Animator>());
        onceAnimators.back()->SetController(once);
    }
    // One frame is enough for each animator to enter its first state, and entering is what
    // triggers the draw.
    engine_.Step(0.02f);
    std::set<int> poses;
    bool aboveMaximum = false;
    for (engine::Animator* a : animators) {
        const float speed = a->GetFloat("SpeedMultiplier");
        EXPECT_GE(speed, 0.0f);
        EXPECT_LE(speed, 2.0f);  // the draw goes up to maximum + 1
        aboveMaximum = aboveMaximum || speed > 1.0f;
        poses.insert(a->GetInteger("IdleIndex"));
    }
    EXPECT_TRUE(aboveMaximum);
    // Equal sets mean that both values occurred and no other did. The integer's maximum of 2 is
    // itself drawn but not passed, unlike the float's above.
    EXPECT_EQ(poses, (std::set<int>{1, 2}));
    for (engine::Animator* a : onceAnimators) {
        EXPECT_GE(a->GetFloat("SpeedMultiplier"), 2.0f);
        // The once-only variant stops at its maximum of 3, without the extra 1 that the other
        // float draw has.
        EXPECT_LE(a->GetFloat("SpeedMultiplier"), 3.0f);
    }
}
