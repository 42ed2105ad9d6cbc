/*
 * Ties the music muffling to the panel's opening and closing, and sets optional rows from what the
 * SDK, the device and the remote configuration report.
 */
#include "screens/UISettings.h"

#include "engine/core/GameObject.h"
#include "foundation/AudioManager.h"
#include "foundation/TapticEngine.h"
#include "foundation/VorlixKit.h"

void UISettings::Show() {
    UIPanel::Show();
    Veltro::AudioManager::MuffleMusic(300, 100, -3.5f);
    // An empty optional means there is no answer yet, and the row is left as it is. Only a
    // definite false hides it.
    const std::optional<bool> applies = VorlixKit::isGdprApplicable();
    if (applies && !*applies)
        if (engine::GameObject* row = withdrawConsentButton.Get()) row->SetActive(false);
}

void UISettings::Hide() {
    UIPanel::Hide();
    Veltro::AudioManager::UnMuffleMusic();
    if (engine::GameObject* notice = noConnection.Get()) notice->SetActive(false);
}

void UISettings::OnGDPR() { VorlixKit::revokeGdprConsent(); }

void UISettings::UpdateHaptic() {
    if (engine::GameObject* row = haptic.Get()) row->SetActive(CanShowTapticButtons());
}

bool UISettings::CanShowTapticButtons() const {
    return TapticEngine::isHapticSupported() && VorlixKit::gameConfig().taptic_enabled == 1;
}
