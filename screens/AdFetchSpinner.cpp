/*
 * Switches an advert offer between waiting and ready through its own active state: being enabled
 * shows the offer as unavailable, being disabled as available. Activate starts a wait, and the
 * polling in Update ends it by deactivating the object.
 */
#include "screens/AdFetchSpinner.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameServices.h"
#include "screens/anim/ButtonAnimation.h"

void AdFetchSpinner::ShowOffer(bool available) {
    if (engine::Image* image = imageTarget.Get()) image->sprite = available ? spriteAdAvailable : spriteAdUnavailable;
    if (YoYoButton* yoyo = yoyoButton.Get()) {
        if (available) yoyo->Play();
        else yoyo->Stop();
    }
    if (engine::GameObject* icons = videoIcons.Get()) icons->SetActive(available);
}

void AdFetchSpinner::OnEnable() { ShowOffer(false); }
void AdFetchSpinner::OnDisable() { ShowOffer(true); }

void AdFetchSpinner::Activate() {
    GetGameObject().SetActive(true);
    // Must be cleared before the check below, which returns at once while it is set. That check is
    // forced, so an advert already there hides the spinner straight away.
    adAvailable = false;
    counterTimer = kCountdown;
    CheckAdAvailable(true);
}

void AdFetchSpinner::Update() {
    CheckAdAvailable(false);
    UpdateLabelTimer();
}

void AdFetchSpinner::CheckAdAvailable(bool force) {
    if (adAvailable) return;
    adCheckTimer += engine::Time::DeltaTime();
    if (adCheckTimer < AD_CHECK_INTERVAL && !force) return;
    adCheckTimer = 0;
    if (!adId.empty() && GameServices::IsRewardedAvailable(adId)) OnAdBecameAvailable();
}

void AdFetchSpinner::OnAdBecameAvailable() {
    adAvailable = true;
    GetGameObject().SetActive(false);
}

void AdFetchSpinner::UpdateLabelTimer() {
    counterTimer -= engine::Time::DeltaTime();
    if (engine::Text* label = timerText.Get())
        label->SetText(counterTimer > 0 ? std::to_string(int(std::ceil(counterTimer))) : std::string());
}
