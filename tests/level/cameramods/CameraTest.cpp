// The camera rig and the camera modifier: following per axis, gliding and halting, the camera's
// offset, rotation and field of view tweened on game time and restored, and the power zoom that
// overrides the modifiers' field of view.
#include <glm/gtx/norm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/Json.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "level/camera/CameraController.h"
#include "level/camera/PowerEvents.h"
#include "level/modifiers/CameraMod.h"
#include "tests/level/cameramods/HeroFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class CameraTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        // Declared before the template is parsed so that a failed parse can print what was logged.
        engine::LogCapture log;
        const auto rig = engine::Template::FromJson(engine::Json::parse(R"({
            "name": "CameraRig",
            "components": [{"type": "CameraController", "defaultFov": 90, "camera_global_offset": [0, 1, 0]}],
            "children": [{"name": "Main Camera", "position": [1, 2, -10],
                          "components": [{"type": "Camera", "fieldOfView": 90}]}]
        })"), "Test/CameraRig");
        ASSERT_TRUE(rig) << log.Text();
        GameObject* object = engine::Instantiate(rig);
        ASSERT_TRUE(object);
        rig_ = object->GetComponent<CameraController>();
        ASSERT_TRUE(rig_);
        cam_ = rig_->GetCamera();
        ASSERT_TRUE(cam_);
        target_ = &GameObject::Create("Target").GetTransform();
    }
    // Real seconds of 0.02 s frames, the rig stepped after each as the game controller does.
    void Run(float seconds) {
        // The added half rounds to the nearest count, so 1.02 s gives 51 frames even if the
        // division lands just below 51.
        for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) {
            engine_.Step(0.02f);
            rig_->GameUpdate();
        }
    }
    // Local to the rig, so the rig's own following does not show in it.
    Vector3 View() const { return cam_->GetTransform().LocalPosition(); }
    static bool Near(const Vector3& a, const Vector3& b) { return glm::distance(a, b) < 1e-3f; }

    CameraController* rig_ = nullptr;
    engine::Camera* cam_ = nullptr;
    engine::Transform* target_ = nullptr;
};

TEST_F(CameraTest, TheGlobalOffsetIsAppliedAtCreationAndAgainOnEachReset) {
    EXPECT_EQ(CameraController::Find(), rig_);
    // The template's (1, 2, -10) plus the global offset (0, 1, 0). A reset adds the global offset
    // to this default once more, giving y = 4; it takes time, so it is read after a run of just
    // over a second.
    EXPECT_TRUE(Near(View(), {1, 3, -10}));
    EXPECT_TRUE(Near(rig_->DefaultOffset(), {1, 3, -10}));
    rig_->ResetToDefault();
    Run(1.02f);
    EXPECT_TRUE(Near(View(), {1, 4, -10})) << "the default offset is taken as an offset";
}

TEST_F(CameraTest, TheRigFollowsItsTargetPerAxis) {
    struct Case {
        Vector3 follow, expected;
    };
    target_->SetPosition({5, 2, 7});
    // The target's position is multiplied by the follow vector: (5, 2, 7) with (1, 0, 1) gives (5,
    // 0, 7). An axis with 0 goes to 0 and is not held, which the start at -3 makes visible.
    for (const Case& c : {Case{{1, 1, 0}, {5, 2, 0}}, Case{{1, 0, 1}, {5, 0, 7}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
        rig_->GetTransform().SetPosition({-3, -3, -3});
        rig_->SetFollowVector(c.follow);
        rig_->SetPlayer(target_, false);
        rig_->GameUpdate();
        EXPECT_TRUE(Near(rig_->GetTransform().Position(), c.expected)) << c.follow.x << c.follow.y << c.follow.z;
    }
    rig_->SetFollowVector({1, 1, 0});
    // With true the rig is placed at once, without a GameUpdate, and on z too although the follow
    // vector has 0 there: (5, 2, 7) + (0, 1, 0).
    rig_->SetPlayer(target_, true);
    EXPECT_TRUE(Near(rig_->GetTransform().Position(), {5, 3, 7})) << "placed at the target plus the global offset";

    rig_->SetPlayer(nullptr, false);  // the shop lets the hero walk out of view
    target_->SetPosition({50, 0, 0});
    rig_->GameUpdate();
    EXPECT_TRUE(Near(rig_->GetTransform().Position(), {5, 3, 7}));
}

TEST_F(CameraTest, AfterTrackingWithDeltaTheRigGlidesAndStopFollowBringsItToAHalt) {
    rig_->SetPlayer(target_, false);
    rig_->GetTransform().SetPosition({0, 0, -4});
    target_->SetPosition({10, 4, 8});
    rig_->TrackWithDelta();
    engine_.Step(0.05f);
    rig_->GameUpdate();  // half the way (0.05 s x 10), z held where it was
    EXPECT_TRUE(Near(rig_->GetTransform().Position(), {5, 2, -4}));
    // At half speed the 0.05 s step is 0.025 s of game time, so the share is 0.025 x 10 = 0.25: x
    // goes from 5 to 5 + 0.25 * 5 = 6.25 and y from 2 to 2.5.
    engine::Time::SetTimeScale(0.5f);
    engine_.Step(0.05f);
    rig_->GameUpdate();  // on game time: a quarter of what is left
    EXPECT_TRUE(Near(rig_->GetTransform().Position(), {6.25f, 2.5f, -4}));
    engine::Time::SetTimeScale(1);

    // The follow vector fades within these 2.1 s, during which the rig may still glide. The target
    // is moved away afterwards, so a rig that still followed it would show.
    rig_->StopFollow();
    Run(2.1f);
    const Vector3 halted = rig_->GetTransform().Position();
    target_->SetPosition({100, 100, 100});
    Run(0.5f);
    EXPECT_TRUE(Near(rig_->GetTransform().Position(), halted)) << "the follow vector has faded to nothing";
}

TEST_F(CameraTest, ACameraModifierMovesAndTurnsTheCameraOnGameTimeAndRevertsAtTheEnd) {
    CameraMod& mod = GameObject::Create("Segment").AddComponent<CameraMod>();
    EXPECT_EQ(mod.GetCamera(), rig_) << "found when the modifier is created";
    mod.cameraOffset = {2, 0, -14};
    mod.setRotation = true;
    mod.rotation = {20, 0, 0};
    const Vector3 start = View();

    // At half speed 1.02 s of frames is 0.51 s for the tween, which is then still under way; the
    // second run brings it to 1.02 s and the camera to (2, 0, -14) + (0, 1, 0).
    engine::Time::SetTimeScale(0.5f);
    mod.OnStart(&MakeHero());
    Run(1.02f);
    EXPECT_FALSE(Near(View(), {2, 1, -14})) << "half a second of game time";
    Run(1.02f);
    EXPECT_TRUE(Near(View(), {2, 1, -14})) << "offset plus the global offset";
    // A quaternion and its negative are the same rotation, so the absolute dot product is 1 when
    // the two agree.
    EXPECT_NEAR(std::abs(glm::dot(cam_->GetTransform().LocalRotation(), engine::Quaternions::Euler(20, 0, 0))), 1, 1e-4f);
    engine::Time::SetTimeScale(1);

    mod.OnFinish();
    Run(1.02f);
    EXPECT_TRUE(Near(View(), rig_->DefaultOffset() + rig_->camera_global_offset)) << "back to the rig's default";

    mod.revertOffsetOnFinish = false;
    mod.OnStart(&MakeHero());
    Run(1.02f);
    mod.OnFinish();
    Run(1.02f);
    EXPECT_TRUE(Near(View(), {2, 1, -14})) << "kept when the modifier does not revert";
    EXPECT_FALSE(Near(start, View()));
}

TEST_F(CameraTest, TheFieldOfViewFollowsTheCurveUnlessAPowerIsActive) {
    CameraMod& mod = GameObject::Create("Segment").AddComponent<CameraMod>();
    mod.camFovCurve = engine::Curve::Linear(0, 1, 1, 0.5f);
    mod.OnStart(&MakeHero());
    // The curve falls from 1 to 0.5, so halfway it is 0.75, and it scales the default 90 to 67.5.
    mod.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(cam_->fieldOfView, 90 * 0.75f);

    PowerEvents::OnPowerActivated.Invoke();
    PowerEvents::OnPowerActivated.Invoke();  // a second activation changes nothing
    EXPECT_TRUE(rig_->IsSpecialActive());
    Run(0.5f);
    EXPECT_FLOAT_EQ(cam_->fieldOfView, CameraController::kPowerFov);
    // Outside a power this would set 45. It is dropped, not put off: when the power ends the view
    // returns to 67.5, the one before it.
    mod.Evaluate(1);
    EXPECT_FLOAT_EQ(cam_->fieldOfView, CameraController::kPowerFov) << "the curve has no effect during a power";

    PowerEvents::OnPowerDeactivated.Invoke();
    Run(0.2f);
    EXPECT_TRUE(rig_->IsSpecialActive()) << "until the way back is done";
    Run(0.3f);
    EXPECT_FALSE(rig_->IsSpecialActive());
    EXPECT_FLOAT_EQ(cam_->fieldOfView, 90 * 0.75f) << "back to the view before the power";
    // The end of the segment sets the curve's last value, 90 * 0.5 = 45, at once and without a
    // tween.
    mod.OnFinish();
    EXPECT_FLOAT_EQ(cam_->fieldOfView, 90 * 0.5f);

    // The factor divides the present field of view: 45 / 1.5 = 30.
    rig_->ZoomIn(1.5f, 0.5f, engine::Ease::OutSine);  // a boss kill
    Run(0.6f);
    EXPECT_FLOAT_EQ(cam_->fieldOfView, 30);

    rig_->SetEnabled(false);  // a disabled rig does not listen to the power
    PowerEvents::OnPowerActivated.Invoke();
    EXPECT_FALSE(rig_->IsSpecialActive());
}

}  // namespace
