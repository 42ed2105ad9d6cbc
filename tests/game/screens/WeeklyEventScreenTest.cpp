// The weekly event screen in the shipped game scene: one press of ROLL with auto-roll plays every
// owned die, the week's sequence first and uniform rolls after it, each landing pays its tile, and
// the batch ends with its roll result sent, the rolling view closed and the no-dice offers shown.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"
#include "foundation/Var.h"
#include "meta/weekly/UIWeeklyEvent.h"
#include "meta/weekly/UIWeeklyEventLogic.h"
#include "support/GameSceneFixture.h"

namespace {

class WeeklyEventScreenTest : public testsupport::GameSceneFixture {
protected:
    static UIWeeklyEvent& Screen() { return Panel<UIWeeklyEvent>(UI::WeeklyEvent); }
    static UIWeeklyEventLogic& Logic() { return *UIWeeklyEventLogic::Find(); }
    static std::string RollResult() {
        for (const auto& e : engine::Sdk::Instance().Analytics().Events())
            if (e.name == "dice_game_roll_result") return e.params.dump();
        return {};
    }
};

TEST_F(WeeklyEventScreenTest, AutoRollPlaysEveryDieTheSequenceFirstThenUniformRolls) {
    ASSERT_NE(UIWeeklyEventLogic::Find(), nullptr) << "the rules live on the game controller";
    UIWeeklyEventLogic& logic = Logic();
    logic.data.progress = 0;
    logic.data.claimedProgress = 0;
    logic.data.diceRolls = {2};
    logic.data.currentDiceRoll = 0;
    Var::SetDice(3);
    const int money = Var::GetMoney();
    Screen().Show();
    Seconds(2);  // the opening animation
    Screen().data.autoroll = true;
    Screen().OnRollBasicButton();
    EXPECT_EQ(Var::GetDice(), 2) << "the first die is taken at the press";
    Seconds(12);
    EXPECT_EQ(Var::GetDice(), 0);
    EXPECT_EQ(logic.data.currentDiceRoll, 1) << "the sequence's one value, then uniform rolls";
    const int progress = logic.data.progress;
    EXPECT_GE(progress, 2 + 1 + 1);
    EXPECT_LE(progress, 2 + 6 + 6);
    EXPECT_GT(Var::GetMoney(), money) << "the first landing, tile 2, pays cash";
    const std::string result = RollResult();
    EXPECT_NE(result.find(R"(\"dice_count\":3)"), std::string::npos) << result;
    EXPECT_NE(result.find("free"), std::string::npos) << result;
    EXPECT_FALSE(Screen().rollingView->IsOpen());
    EXPECT_TRUE(Screen().noDiceButtons->GetGameObject().ActiveSelf()) << "the offers replace the roll button";
    EXPECT_FALSE(Screen().inputBlocker->ActiveSelf()) << "the screen takes input again";
}

TEST_F(WeeklyEventScreenTest, TheOpenBoardRunsAtFullSpeedAndSlowsWhileSIsHeld) {
    engine::Time::SetTimeScale(0.4f);
    Screen().Show();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "the board does not run in a level's slow motion";
    engine::Input::KeyPressed(engine::KeyCode::S);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.15f);
    engine::Input::KeyReleased(engine::KeyCode::S);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
