/*
 * Carries a secret mission through its start, win, loss and skip by overriding the LevelHandler
 * hooks, and reports the start, win and loss to analytics with a snapshot of level and hero. The
 * HUD and the screens are optional and passed over when absent, but _gameplay must be set.
 * SetNextLevel moves the secret stage and secret_mission_level forward, so a value computed from
 * them has to be read before it runs, as the skip does with its rewards.
 */
#include "game/SecretLevelHandler.h"

#include <climits>
#include <exception>

#include "engine/core/Log.h"
#include "engine/time/Tweens.h"
#include "foundation/AnalyticsLogger.h"
#include "game/StatsWiring.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "game/Gameplay.h"
#include "level/patterns/Level.h"
#include "level/world/WorldController.h"
#include "screens/UIController.h"
#include "game/UIGameplay.h"
#include "screens/UIHeader.h"

namespace {

UIGameplay* Hud(const Gameplay* gameplay) { return gameplay ? gameplay->uiGameplay.Get() : nullptr; }

// A reward read that cannot be made (no base in the scene, a malformed remote list) pays nothing.
template <class Read> int RewardOrZero(const char* what, Read read) {
    // Exceptions derived from std::exception end as 0; anything else thrown still reaches the
    // caller. Dice and puzzle pieces are read through separate calls, so a failure of one does not
    // cost the player the other.
    try {
        return read();
    } catch (const std::exception& e) {
        engine::Log::Error("SecretLevelHandler: the skip's ", what, " reward cannot be read (", e.what(),
                           "); none is paid");
        return 0;
    }
}

}  // namespace

void SecretLevelHandler::OnEventActive() {}

void SecretLevelHandler::OnLevelStarted() {
    if (UIGameplay* hud = Hud(_gameplay.Get())) hud->TransitionToGameplay(_level && _level->IsBossLevel());
    AnalyticsLogger::LogSecretLevelStarted(game::AnalyticsLevel(_level.Get(), _gameplay->GetPlayer()));
}

void SecretLevelHandler::OnLevelFinished(bool setNext) { LevelHandler::OnLevelFinished(setNext); }

void SecretLevelHandler::ShowLevelComplete() {
    AnalyticsLogger::LogSecretLevelCompleted(game::AnalyticsLevel(_level.Get(), _gameplay->GetPlayer()));
    if (UIController* ui = UIController::Instance()) ui->Show(UI::SecretLevelComplete);
    Gameplay::ShowInterstitial("ad_interstitial_level_completed", Var::GetLevel());
}

void SecretLevelHandler::SetNextLevel() {
    if (_level) _level->OnLevelFinished();  // also ends the secret mission
    // INT_MAX lights the whole row of stage pips, since OnCheckPoint stops at the last pip that
    // exists.
    if (UIGameplay* hud = Hud(_gameplay.Get())) hud->OnCheckPoint(INT_MAX);
    if (WorldController* world = _gameplay->GetComponent<WorldController>()) world->NextSecretStage();
    Var::AddToInt(Var::secret_mission_level, 1);
}

void SecretLevelHandler::ShowLevelFailed(float delay) {
    AnalyticsLogger::LogSecretLevelFailed(game::AnalyticsLevel(_level.Get(), _gameplay->GetPlayer()));
    ScheduleGameOver(delay);
    LowerAdaptiveDifficulty();  // the loss count is the main track's: read, never changed here
}

void SecretLevelHandler::LevelCompleted(float delay) {
    Gameplay* gameplay = _gameplay.Get();
    // The gameplay object is the call's target, so Tweens::Kill on it also cancels a win screen
    // that is still pending.
    engine::Tweens::DelayedCall(
        delay,
        [gameplay] {
            if (UIGameplay* hud = Hud(gameplay)) hud->TransitionToGameOver();
            gameplay->ShowLevelComplete();
        },
        true)
        .SetTarget(gameplay);
    Var::adaptive_difficulty_increaser(Var::adaptive_difficulty_increaser() +
                                       VorlixKit::gameConfig().adaptive_difficulty_up_step);
}

void SecretLevelHandler::OnSkip() {
    if (skipped_) {
        engine::Log::Warning("SecretLevelHandler: the mission was already skipped; this skip pays nothing");
        return;
    }
    // Set before anything is paid or finished, so a skip event raised again in the middle of this
    // one meets the check above and returns.
    skipped_ = true;
    // Read before the mission ends: finishing advances secret_mission_level, which the dice follow.
    skipDice_ = RewardOrZero("dice", [] { return Var::GetDiceRewardAmount(); });
    skipPuzzles_ = RewardOrZero("puzzle", [] { return Var::GetPuzzleRewardAmount(); });
    Var::AddDice(skipDice_);
    Var::AddPuzzles(skipPuzzles_);
    OnLevelFinished(true);
    if (UIController* ui = UIController::Instance())
        if (UIHeader* hostage = ui->GetHeader(Headers::Hostage)) hostage->GetGameObject().SetActive(false);
}
