/*
 * Routes restart and back requests to the store, the scene change and the panels.
 */
#include "level/Gameplay.h"

#include "engine/core/Engine.h"
#include "foundation/Var.h"
#include "screens/UIController.h"

void Gameplay::Restart(bool save) {
    if (save) engine::Engine::Store().Flush();
    Var::ChangeSceneToGameplay();
}

void Gameplay::Start() {
    if (UIController* ui = UIController::Instance()) ui->Show(UI::Gameplay);
}

void Gameplay::OnBack() {
    if (UIController* ui = UIController::Instance()) ui->Show(UI::Back);
}

void Gameplay::OnDestroy() {
    // A newer controller may already hold the slot, and must keep it.
    if (instance_ == this) instance_ = nullptr;
}
