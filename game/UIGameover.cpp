/*
 * Shows the loss and leads out of it by a rewarded skip, a retry or the way home. The skip button
 * follows the advert's availability, while the reward itself hangs on the advert's callback, which
 * raises OnSkipSelected only for a watched advert.
 */
#include "game/UIGameover.h"

#include "engine/core/Log.h"
#include "engine/time/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/Var.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "game/Gameplay.h"
#include "game/ScreenKit.h"

void UIGameover::Start() {
    screenkit::Play(&Sounds::gameOverUi);
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetInteractable(true);
    OfferSkip();
    // The level-failed interstitial usually still plays here, and no rewarded advert is ready while
    // it does: ask again once it has closed.
    if (!skipOffered && Gameplay::IsInterstitialPlaying()) engine::Routines::Start(*this, AskAfterInterstitial());
    if (engine::Text* title = missionText.Get())
        title->SetText(Var::IsSecretMission()
                           ? VorlixKitLocalizedUIText::SafeGetText("secret_mission_failed", "SECRET MISSION\nFAILED")
                           : screenkit::Text("level_n_failed", "LEVEL {0}\nFAILED", Var::GetLevel() + 1));
    if (engine::GameObject* home = homeBtn.Get()) home->SetActive(Var::IsSecretMission());
    screenkit::BringHeaderTo(GetTransform().GetSiblingIndex() + 1);
}

void UIGameover::OfferSkip() {
    skipOffered = Gameplay::isRewardedAvailable(GetAdID());
    if (engine::GameObject* skip = skipBtn.Get()) skip->SetActive(skipOffered);
    engine::Log::Info("UIGameover: the screen offers ", skipOffered ? "SKIP and RETRY" : "RETRY");
}

engine::Routine UIGameover::AskAfterInterstitial() {
    co_await engine::Until([] { return !Gameplay::IsInterstitialPlaying(); });
    OfferSkip();
}

void UIGameover::OnSkip() {
    // Asked again at the tap, since the advert can have become unavailable after the button was
    // shown.
    if (!Gameplay::isRewardedAvailable(GetAdID())) return;
    // A Ref instead of this: the advert may answer after the screen is destroyed, and Get then
    // gives null.
    engine::Ref<UIGameover> self(this);
    Gameplay::ShowRewarded(GetAdID(), [self](bool watched) {
        if (UIGameover* screen = self.Get(); screen && watched) screen->OnSkipped();
    });
}

void UIGameover::OnSkipped() {
    OnSkipSelected.Invoke();
    Hide();
}

void UIGameover::OnRestart() {
    engine::Log::Info("UIGameover: retry of level ", Var::GetLevel() + 1);
    Restart(false);
    Gameplay::ShowInterstitial("ad_interstitial_restart_button", Var::GetLevel() + 1);
}

void UIGameover::OnHome() {
    // Must come before the reload, because the menu reads IsSecretMission when it starts to choose
    // its title and banner.
    if (Var::IsSecretMission()) Var::ToggleSecretMission(false);
    Restart(false);
}
