/*
 * Displays reward amounts read from Var and keeps a countdown line current. Show subscribes to the
 * weekly clock and Hide drops that subscription, while Start fills the dice and puzzle rows.
 */
#include "game/UISecretLevelComplete.h"

#include <cmath>

#include "engine/time/Tweens.h"
#include "foundation/Var.h"
#include "game/Gameplay.h"
#include "game/ScreenKit.h"
#include "game/UIGameplay.h"
#include "meta/weekly/UIWeeklyEventLogic.h"
#include "screens/header/UICurrencyHeader.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void UISecretLevelComplete::Show() {
    UIPanel::Show();
    screenkit::BringHeaderTo(GetTransform().GetSiblingIndex());
    // Without the event logic there is no subscription, and UpdateTimer leaves the line blank.
    if (UIWeeklyEventLogic* logic = UIWeeklyEventLogic::Find())
        timer_ = logic->OnTimerUpdated.Subscribe([this] { UpdateTimer(); });
    // Fills the line at once instead of waiting for the first tick.
    UpdateTimer();
}

void UISecretLevelComplete::UpdateTimer() {
    const UIWeeklyEventLogic* logic = UIWeeklyEventLogic::Find();
    if (engine::Text* text = _timer.Get()) text->SetText(logic ? logic->GetTimeLeftThisWeek() : "");
}

void UISecretLevelComplete::Hide() {
    // The callback captures this, so it is released before the panel goes away.
    timer_.Reset();
    Restart(false);
    UIPanel::Hide();
}

void UISecretLevelComplete::OnGoToDiceGame() {
    screenkit::Play(&Sounds::TabSwitch);
    // The flag is static and so outlives the scene; it is set before the restart so that the
    // reloaded scene can find it.
    UIGameplay::showDiceGame = true;
    Gameplay::RestartQuick();
}

void UISecretLevelComplete::Start() {
    if (engine::Text* dice = _dice.Get()) {
        dice->SetText("+0");
        // Rounding down shows a die only once it is fully counted: on the way to 3, a value of 2.9
        // reads +2.
        diceCount_ = engine::Tweens::FromTo(
                         [dice](float value) { dice->SetText(screenkit::Fill("+{0}", (long long)std::floor(value))); },
                         0.0f, float(Var::GetDiceRewardAmount()), 0.5f)
                         .SetDelay(0.5f)
                         .SetEase(engine::Ease::Linear)
                         .SetTarget(dice);
    }
    const int pieces = Var::GetPuzzleRewardAmount();
    SetActive(_puzzleObj, pieces > 0);
    if (engine::Text* text = _puzzlesText.Get()) text->SetText(screenkit::Fill("+{0}", pieces));
    if (pieces > 0)
        if (UICurrencyHeader* header = screenkit::CurrencyHeader())
            if (UIPuzzles* counter = header->puzzles.Get()) counter->UpdatePuzzles(true);
    screenkit::Play(&Sounds::diceCount);
    SetActive(_diceObj, true);
    SetActive(diceBtn, true);
    SetActive(_gemsObj, false);
    SetActive(claimBtn, false);
}
