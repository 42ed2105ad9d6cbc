// The time-scale controller: the one copy, pause and resume with the remembered scale, the freeze
// flag, and the fixed step that follows the scale.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "foundation/TimeScaleController.h"

using engine::GameObject;
using engine::Time;

namespace {

class TimeScaleControllerTest : public testing::Test {
protected:
    void SetUp() override { controller_ = &GameObject::Create("Time").AddComponent<TimeScaleController>(); }

    void ExpectTime(float scale, float fixedStep) {
        EXPECT_FLOAT_EQ(Time::TimeScale(), scale);
        EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), fixedStep);
    }

    engine::Engine engine_;
    TimeScaleController* controller_ = nullptr;
};

}  // namespace

TEST_F(TimeScaleControllerTest, OneControllerAndItsScaleWithTheFixedStep) {
    GameObject& second = GameObject::Create("Time (copy)");
    second.AddComponent<TimeScaleController>();
    engine_.Step(0.02f);
    EXPECT_EQ(TimeScaleController::Instance(), controller_);
    EXPECT_EQ(GameObject::Find("Time (copy)"), nullptr) << "a second copy destroys its own object";

    controller_->SetScale(0.5f);
    ExpectTime(0.5f, 0.01f);
    controller_->SetScale(0);  // a stop keeps physics stepping at 0.02 s
    ExpectTime(0, 0.02f);
    controller_->SetScale(1);
    ExpectTime(1, 0.02f);
    // Scaled time follows the scale over the engine's frames.
    controller_->SetScale(0.25f);
    const double before = Time::Elapsed();
    engine_.Step(0.1f);
    EXPECT_NEAR(Time::Elapsed() - before, 0.025, 1e-6);

    engine::Destroy(&controller_->GetGameObject());
    engine_.Step(0.02f);
    EXPECT_EQ(TimeScaleController::Instance(), nullptr);
}

TEST_F(TimeScaleControllerTest, SurvivesSceneLoadsAndEachScenesCopyGoes) {
    // Every load of this scene brings a controller of its own, as the first scene does.
    engine::SceneManager::Register("TimeControllerScene", [](engine::Scene&) {
        engine::GameObject::Create("Scene time").AddComponent<TimeScaleController>();
    });
    controller_->SetScale(0.5f);
    for (int load = 0; load < 2; ++load) {
        engine::SceneManager::LoadScene("TimeControllerScene");
        engine_.Step(0.02f);
        EXPECT_EQ(TimeScaleController::Instance(), controller_) << load;
        EXPECT_EQ(GameObject::Find("Scene time"), nullptr) << load;
        EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f) << "a scene load leaves the scale alone";
    }
}

TEST_F(TimeScaleControllerTest, PauseRemembersAndResumeRestores) {
    controller_->SetScale(0.5f);
    controller_->TogglePause();
    EXPECT_TRUE(controller_->IsPaused());
    ExpectTime(0, 0.02f);
    EXPECT_FLOAT_EQ(controller_->_prevTime, 0.5f);

    controller_->SetScale(0.3f);  // during the pause: only remembered
    ExpectTime(0, 0.02f);
    EXPECT_FLOAT_EQ(controller_->_prevTime, 0.3f);

    controller_->TogglePause();
    EXPECT_FALSE(controller_->IsPaused());
    ExpectTime(0.3f, 0.006f);
    EXPECT_FLOAT_EQ(controller_->_prevTime, 1);

    // A second pause remembers the scale at that moment, not the reset value.
    controller_->TogglePause();
    controller_->TogglePause();
    ExpectTime(0.3f, 0.006f);
}

TEST_F(TimeScaleControllerTest, FreezeDropsRequestsButAPauseStillStopsTime) {
    controller_->SetScale(0.4f);
    controller_->ToggleUpdating(true);
    controller_->SetScale(0.9f);
    ExpectTime(0.4f, 0.008f);

    controller_->TogglePause();  // stops time even while frozen
    ExpectTime(0, 0.02f);
    controller_->SetScale(0.7f);  // lost: not even remembered
    EXPECT_FLOAT_EQ(controller_->_prevTime, 0.4f);
    controller_->TogglePause();  // the resume cannot restore a scale while frozen
    ExpectTime(0, 0.02f);
    EXPECT_FLOAT_EQ(controller_->_prevTime, 1);

    controller_->ToggleUpdating(false);
    controller_->SetScale(0.8f);
    ExpectTime(0.8f, 0.016f);
}
