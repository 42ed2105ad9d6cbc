/*
 * Carries a main-track level from its start to a win, loss or skip, splitting each end into work
 * done at once (progress, difficulty, saving, reports) and screens opened after an unscaled delay.
 * A win or skip goes through Gameplay::SetNext, which comes back to SetNextLevel here, before
 * anything is reported. The stored level counts from zero, so code that runs before that advance
 * adds one to get the level's number, and code after it uses the stored value as it is.
 */
#include "game/LevelHandler.h"

#include <climits>
#include <functional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/KeyValueStore.h"
#include "engine/time/Tweens.h"
#include "foundation/AnalyticsLogger.h"
#include "game/StatsWiring.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "game/Gameplay.h"
#include "level/patterns/Level.h"
#include "meta/winter/ChristmasGift.h"
#include "level/world/WorldController.h"
#include "screens/UIController.h"
#include "game/UIGameplay.h"
#include "game/UILevelCompleted.h"

namespace {

const VorlixKitGameConfig& Remote() { return VorlixKit::gameConfig(); }

UIGameplay* Hud(const Gameplay* gameplay) { return gameplay ? gameplay->uiGameplay.Get() : nullptr; }

// After `delay` seconds of unscaled time; dropped with the controller.
void After(Gameplay* gameplay, float delay, std::function<void()> call) {
    // The final true selects unscaled time, so slow motion does not stretch the delay. Callers
    // capture the controller as a raw pointer, and the target set here is what ties the call to
    // its life.
    engine::Tweens::DelayedCall(delay, std::move(call), true).SetTarget(gameplay);
}

}  // namespace

LevelHandler::LevelHandler(Gameplay* gameplay, Level* level) : _level(level), _gameplay(gameplay) {}

// The level's human enemies may carry winter-event gifts.
void LevelHandler::OnEventActive() {
    if (_level) ChristmasGift::HandOut(_level->GetGameObject());
}

void LevelHandler::OnLevelStarted() {
    if (UIGameplay* hud = Hud(_gameplay.Get())) hud->TransitionToGameplay(_level && _level->IsBossLevel());
    AnalyticsLogger::LogLevelStarted(Var::GetLevel() + 1, game::AnalyticsLevel(_level.Get(), _gameplay->GetPlayer()));
    _levelStarted = true;
}

void LevelHandler::OnLevelFinished(bool setNext) {
    // Advancing has to come first, because the win is reported with the stored level as it stands:
    // a stored 4 is started as level 5, becomes 5 here and is reported as 5.
    if (setNext) _gameplay->SetNext();
    _gameplay->LevelCompleted(0.15f);
}

void LevelHandler::ShowLevelComplete() {
    if (UIController* ui = UIController::Instance())
        if (auto* screen = ui->ShowAndReturn<UILevelCompleted>(UI::LevelComplete)) screen->SetLevel(_level.Get());
    Gameplay::ShowInterstitial("ad_interstitial_level_completed", Var::GetLevel());
}

void LevelHandler::SetNextLevel() {
    if (_level && _level->IsBossLevel()) Var::AddToInt(Var::boss_index, 1);
    if (_level) _level->OnLevelFinished();
    if (WorldController* world = _gameplay->GetComponent<WorldController>()) world->NextStage();
    if (UIGameplay* hud = Hud(_gameplay.Get())) hud->OnCheckPoint(INT_MAX);  // every stage done
    Var::NextLevel();
    // The stored level has just moved on, so adding one gives the number of the level to come.
    // With first_shop_appear_level at 5, winning level 4 stores 4, and 5 >= 5 starts the
    // countdown.
    if (Var::GetLevel() + 1 >= Remote().first_shop_appear_level) Var::AddToInt(Var::shop_cooldown, -1);
    // The level cooldown counts down only once the visit cooldown has run out.
    if (Var::GetInt(Var::skin_shop_visit_cooldown) <= 0) Var::AddToInt(Var::skin_shop_level_cooldown, -1);
}

void LevelHandler::LowerAdaptiveDifficulty() {
    // The step is added, so the remote values must be negative to lower the difficulty. With -0.02
    // and -0.01, three losses in a row add up to -0.04.
    const float step = Var::GetInt(Var::consecutive_losses) != 0 ? Remote().adaptive_difficulty_down_step
                                                                  : Remote().adaptive_difficulty_first_down_step;
    Var::adaptive_difficulty_increaser(Var::adaptive_difficulty_increaser() + step);
}

void LevelHandler::ScheduleGameOver(float delay) const {
    Gameplay* gameplay = _gameplay.Get();
    After(gameplay, delay, [gameplay] {
        // A loss leaves the stored level where it was, hence the added one, which the win's
        // interstitial does without.
        Gameplay::ShowInterstitial("ad_interstitial_level_failed", Var::GetLevel() + 1);
        if (UIGameplay* hud = Hud(gameplay)) hud->TransitionToGameOver();
        if (UIController* ui = UIController::Instance()) ui->Show(UI::GameOver);
    });
}

void LevelHandler::ShowLevelFailed(float delay) {
    engine::Log::Info("Gameplay: level ", Var::GetLevel() + 1, " lost");
    AnalyticsLogger::LogLevelFailed(Var::GetLevel() + 1, game::AnalyticsLevel(_level.Get(), _gameplay->GetPlayer()));
    // Must run before the loss count goes up below, or the first loss after a win would already
    // take the further-loss step.
    LowerAdaptiveDifficulty();
    ScheduleGameOver(delay);
    Var::AddToInt(Var::consecutive_losses, 1);
}

void LevelHandler::LevelCompleted(float delay) {
    Gameplay* gameplay = _gameplay.Get();
    After(gameplay, delay, [gameplay] {
        if (UIGameplay* hud = Hud(gameplay)) hud->TransitionToGameOver();
        // A shown rate prompt opens the level-complete screen when it closes.
        if (!gameplay->ShowRateUs()) gameplay->ShowLevelComplete();
    });
    // From here on nothing waits for the delay: the win is counted and the store flushed while the
    // screen is still pending.
    Var::adaptive_difficulty_increaser(Var::adaptive_difficulty_increaser() + Remote().adaptive_difficulty_up_step);
    Var::SetInt(Var::consecutive_losses, 0);
    if (engine::Engine::Store().Flush())
        engine::Log::Info("Gameplay: level ", Var::GetLevel(), " won, progress saved");  // the level has advanced
    // The level has already advanced: its stored index is the won level's number.
    AnalyticsLogger::LogLevelCopleted(Var::GetLevel(), game::AnalyticsLevel(_level.Get(), _gameplay->GetPlayer()));
}

void LevelHandler::SetCheckpoint() {
    if (UIGameplay* hud = Hud(_gameplay.Get())) hud->OnCheckPoint(Var::GetCheckpoint());
}

void LevelHandler::OnSkip() {
    _gameplay->SetNext();
    engine::Engine::Store().Flush();
    AnalyticsLogger::LogLevelCopleted(Var::GetLevel(), game::AnalyticsLevel(_level.Get(), _gameplay->GetPlayer()));
    // The store was flushed above, after the advance, so the restart is told not to save again.
    Gameplay::Restart(false);
}
