#include "game/UIGameplay.h"

#include "foundation/TimeScaleController.h"
#include "meta/winter/UIChristmasEventHandler.h"
#include "screens/UIController.h"

void UIGameplay::Start() {
    if (UIController* ui = UIController::Instance()) ui->Show(type);
}

void UIGameplay::GameReady() {
    if (engine::GameObject* blocker = touchBlocker.Get()) blocker->SetActive(false);
    if (UIChristmasEventHandler* handler = christmasHandler.Get()) handler->CheckForEvent();
}

void UIGameplay::Pause() {
    TimeScaleController* time = TimeScaleController::Instance();
    if (!time) return;
    time->TogglePause();
    if (time->IsPaused())
        if (UIController* ui = UIController::Instance()) ui->Show(UI::Pause);
}

void UIGameplay::TransitionToGameplay(bool /*boss*/) {
    inGameplay = true;
    for (const auto& piece : home)
        if (engine::GameObject* object = piece.Get()) object->SetActive(false);
}
