// STUB BODIES: the least level flow the game controller needs until the level handlers' own code
// replaces this file (win: progress, the level-complete screen after the delay; loss: the
// game-over screen after the delay; skip: progress and a restart). Analytics, the adaptive
// difficulty, the loss count, the shop cooldowns and the secret-mission track are not done here.
#include "level/LevelHandler.h"

#include <climits>

#include "engine/core/Engine.h"
#include "engine/time/Tweens.h"
#include "foundation/Var.h"
#include "level/Gameplay.h"
#include "level/patterns/Level.h"
#include "level/world/WorldController.h"
#include "screens/UIController.h"
#include "screens/UIGameplay.h"
#include "screens/UILevelCompleted.h"

namespace {

UIGameplay* Hud(const Gameplay* gameplay) { return gameplay ? gameplay->uiGameplay.Get() : nullptr; }

// After `delay` seconds of unscaled time; dropped with the controller.
void After(Gameplay* gameplay, float delay, std::function<void()> call) {
    engine::Tweens::DelayedCall(delay, std::move(call), true).SetTarget(gameplay);
}

}  // namespace

void LevelHandler::OnEventActive() {}  // STUB

void LevelHandler::OnLevelStarted() {  // STUB: no analytics
    if (UIGameplay* hud = Hud(_gameplay)) hud->TransitionToGameplay(_level && _level->IsBossLevel());
    _levelStarted = true;
}

void LevelHandler::OnLevelFinished(bool setNext) {
    if (setNext) _gameplay->SetNext();
    _gameplay->LevelCompleted(0.15f);
}

void LevelHandler::ShowLevelComplete() {  // STUB
    if (UIController* ui = UIController::Instance())
        if (auto* screen = ui->ShowAndReturn<UILevelCompleted>(UI::LevelComplete)) screen->SetLevel(_level);
    Gameplay::ShowInterstitial("ad_interstitial_level_completed", Var::GetLevel());
}

void LevelHandler::SetNextLevel() {  // STUB: no shop cooldowns
    if (_level && _level->IsBossLevel()) Var::AddToInt(Var::boss_index, 1);
    if (_level) _level->OnLevelFinished();
    if (WorldController* world = _gameplay->GetComponent<WorldController>()) world->NextStage();
    if (UIGameplay* hud = Hud(_gameplay)) hud->OnCheckPoint(INT_MAX);
    Var::NextLevel();
}

void LevelHandler::ShowLevelFailed(float delay) {  // STUB: no analytics, no adaptive difficulty
    Gameplay* gameplay = _gameplay;
    After(gameplay, delay, [gameplay] {
        Gameplay::ShowInterstitial("ad_interstitial_level_failed", Var::GetLevel() + 1);
        if (UIGameplay* hud = Hud(gameplay)) hud->TransitionToGameOver();
        if (UIController* ui = UIController::Instance()) ui->Show(UI::GameOver);
    });
}

void LevelHandler::LevelCompleted(float delay) {  // STUB: no analytics, no adaptive difficulty
    Gameplay* gameplay = _gameplay;
    After(gameplay, delay, [gameplay] {
        if (UIGameplay* hud = Hud(gameplay)) hud->TransitionToGameOver();
        if (!gameplay->ShowRateUs()) gameplay->ShowLevelComplete();
    });
    engine::Engine::Store().Flush();
}

void LevelHandler::SetCheckpoint() {
    if (UIGameplay* hud = Hud(_gameplay)) hud->OnCheckPoint(Var::GetCheckpoint());
}

void LevelHandler::OnSkip() {  // STUB: no analytics
    _gameplay->SetNext();
    engine::Engine::Store().Flush();
    Gameplay::Restart(false);
}
