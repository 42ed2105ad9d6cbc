/*
 * Wraps the base panel's opening and closing with music muffling, and ends the pause by resuming
 * or by leaving for home.
 */
#include "screens/UIPause.h"

#include "foundation/AudioManager.h"
#include "foundation/GameServices.h"
#include "foundation/TimeScaleController.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"

namespace {

void Unpause() {
    // TogglePause flips the state, so calling it on a running game would pause it; hence the
    // IsPaused test.
    if (TimeScaleController* time = TimeScaleController::Instance(); time && time->IsPaused()) time->TogglePause();
}

}  // namespace

void UIPause::Show() {
    Veltro::AudioManager::MuffleMusic(300, 100, -3.5f);
    UIPanel::Show();
}

void UIPause::Hide() {
    Veltro::AudioManager::UnMuffleMusic();
    UIPanel::Hide();
}

void UIPause::OnResume() {
    Unpause();
    Hide();
}

void UIPause::OnHome() {
    if (Var::IsSecretMission()) Var::ToggleSecretMission(false);
    Unpause();
    OnHomeSelected.Invoke();
    const int level = Var::GetLevel();
    // Leaving level 5 twice in a row counts 1, then 2; leaving level 6 next sets the count back to
    // 1.
    if (prevLvl == level) Var::AddToInt(Var::consecutive_exits, 1);
    else Var::SetInt(Var::consecutive_exits, 1);
    if (Var::GetInt(Var::consecutive_exits) >= VorlixKit::gameConfig().interstitial_after_home_restarts)
        GameServices::ShowInterstitial("ad_interstitial_pause_home", level + 1);
    Restart(false);
    Hide();
    prevLvl = level;
}
