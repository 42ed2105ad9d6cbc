// The stones power button in the shipped HUD: a save whose collection holds six stones or more
// shows it from the run's start and a tap on it spends them on the power; with fewer it stays
// hidden.
#include <gtest/gtest.h>

#include "combat/indicators/PowerStones.h"
#include "combat/indicators/ThanosPowerButton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/KeyValueStore.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "foundation/Var.h"
#include "game/UIGameplay.h"
#include "support/GameBoot.h"
#include "support/GameSceneFixture.h"

namespace {

class PowerButtonTest : public testsupport::GameFixture {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
    // The game scene booted from a save whose collection holds `stones`, the run started by a tap.
    ThanosPowerButton* StartRun(const char* stones) {
        engine::Engine::Store().SetString(Var::unlocks, std::string(R"({"warlordStones":)") + stones + "}");
        engine::SceneManager::LoadScene("Gameplay");
        Seconds(0.5f);
        UIGameplay* hud = UIController::Instance()->GetPanel<UIGameplay>(UI::Gameplay);
        EXPECT_NE(hud, nullptr);
        ThanosPowerButton* button = hud ? hud->powerButton.Get() : nullptr;
        EXPECT_NE(button, nullptr) << "the HUD holds the power button";
        if (button) {
            EXPECT_FALSE(button->GetGameObject().ActiveSelf()) << "not on the home menu";
        }
        Tap(540, 1200);
        Step();
        return button;
    }
};

TEST_F(PowerButtonTest, SixStonesShowTheButtonAtTheRunsStartAndATapSpendsThemOnThePower) {
    ThanosPowerButton* button = StartRun("[3,1,4,0,5,2]");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(button->glow->GetGameObject().ActiveSelf());
    EXPECT_FALSE(button->darkness->GetGameObject().ActiveSelf());
    // The button sits at the bottom right of the portrait screen.
    Tap(1080 - 110, 260);
    EXPECT_TRUE(ThanosPowerButton::Running());
    EXPECT_EQ(PowerStones::Count(), 0);
    EXPECT_NEAR(engine::Time::TimeScale(), ThanosPowerButton::kPowerScale, 1e-4f);
    EXPECT_FALSE(button->GetGameObject().ActiveSelf()) << "spent";
    Seconds(5.5f);  // 0.7 s of game time at 0.15
    EXPECT_FALSE(ThanosPowerButton::Running());
}

TEST_F(PowerButtonTest, FiveStonesLeaveTheButtonHidden) {
    ThanosPowerButton* button = StartRun("[0,1,2,3,4]");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
    EXPECT_EQ(PowerStones::Count(), 5);
}

}  // namespace
