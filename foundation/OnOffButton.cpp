/*
 * Turns a click into an inverted stored setting, and a stored setting into what the button shows.
 * Each click handler reads the setting, writes its inverse and then redraws from the stored value,
 * so the picture follows what was stored. The sound and music handlers tell the audio manager
 * last, if there is one.
 */
#include "foundation/OnOffButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/AudioManager.h"
#include "foundation/Var.h"

namespace {

// A switch with no OnOffButton on its object still changes its setting; it just has nothing to
// redraw.
void Show(const engine::Component& button, bool enabled) {
    if (auto* onOff = button.GetComponent<OnOffButton>()) onOff->UpdateSprite(enabled);
}

}  // namespace

void OnOffButton::UpdateSprite(bool enabled) {
    if (auto* image = GetComponent<engine::Image>()) image->sprite = enabled ? enabledSprite : disabledSprite;
    if (!useText) return;
    if (engine::GameObject* on = onText.Get()) on->SetActive(enabled);
    if (engine::GameObject* off = offText.Get()) off->SetActive(!enabled);
}

void SoundsButton::UpdateSprite() { Show(*this, Var::GetSoundsEnabled()); }

void SoundsButton::OnSoundsButtonClick() {
    const bool on = !Var::GetSoundsEnabled();
    Var::SetSoundsEnabled(on ? 1 : 0);
    UpdateSprite();
    if (Veltro::AudioManager* manager = Veltro::AudioManager::Instance()) manager->OnSoundStateChanged(on);
}

void MusicButton::UpdateSprite() { Show(*this, Var::GetMusicEnabled()); }

void MusicButton::OnMusicButtonClicked() {
    const bool on = !Var::GetMusicEnabled();
    Var::SetMusicEnabled(on ? 1 : 0);
    UpdateSprite();
    if (Veltro::AudioManager* manager = Veltro::AudioManager::Instance()) manager->OnMusicStateChanged(on);
}

void VibrateButton::UpdateSprite() { Show(*this, Var::GetVibrateEnabled()); }

void VibrateButton::OnVibrateButtonClick() {
    Var::SetVibrationEnabled(Var::GetVibrateEnabled() ? 0 : 1);
    UpdateSprite();
}
