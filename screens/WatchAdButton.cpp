/*
 * Initialize stores the callbacks, finds the button parts and starts the timer, whose periodic
 * Check compares the advert state with what is displayed. Check, SetInteractable and the cooldown
 * code all change the button through ApplyInteractable, which keeps the pulse in step with the
 * clickable state. CanInteract is virtual, so the cooldown variant adds its lock to the base
 * class's Check and OnClick without replacing them. Setup has to come first, as the part
 * references are empty until then.
 */
#include "screens/WatchAdButton.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/GameServices.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "screens/anim/ButtonAnimation.h"
#include "screens/widgets/ButtonTimer.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// "{0}" in `format` replaced by `value`.
std::string Fill(std::string format, std::string_view value) {
    // The search starts from the beginning after each replacement, so `value` must not itself
    // contain "{0}".
    for (std::size_t at; (at = format.find("{0}")) != std::string::npos;) format.replace(at, 3, value);
    return format;
}

}  // namespace

// ---- WatchAdButton ----

bool WatchAdButton::Setup(std::string_view adId, std::function<void()> onSuccess, std::function<void()> onFail,
                          float time) {
    return Initialize(adId, std::move(onSuccess), std::move(onFail), time);
}

bool WatchAdButton::Initialize(std::string_view adId, std::function<void()> onSuccess, std::function<void()> onFail,
                               float time) {
    // A repeated call would add a second click listener, and one press would then start two
    // adverts.
    if (_initialized) return false;
    _initialized = true;
    _adId = adId;
    _onSuccess = std::move(onSuccess);
    _onFail = std::move(onFail);
    engine::GameObject& self = GetGameObject();
    _yoyo = self.GetComponentInChildren<YoYoButton>(true);
    _btn = self.GetComponent<engine::Button>();
    // OnClick is virtual, so this one listener also reaches the cooldown variant's override.
    if (engine::Button* button = _btn.Get()) button->onClick.AddListener([this] { OnClick(); });
    _timer = self.GetComponentInChildren<ButtonTimer>(true);
    // Without a ButtonTimer neither this Check nor SetTimer has an effect, and the owning screen
    // has to call Check or Recheck to set the first state.
    if (_timer.Get()) Check();
    SetTimer(time);
    return true;
}

bool WatchAdButton::IsAdAvailable() const { return !_adId.empty() && GameServices::IsRewardedAvailable(_adId); }

void WatchAdButton::Check() {
    const bool ready = IsAdAvailable();
    Show(_watchAd, ready);
    Show(_waitForAd, !ready);
    // Once an advert is ready the polling ends; a later change of state is noticed when the screen
    // calls Recheck or Check.
    if (ready)
        if (ButtonTimer* timer = _timer.Get()) timer->Stop();
    ApplyInteractable(CanInteract());
}

void WatchAdButton::SetTimer(float time) {
    if (ButtonTimer* timer = _timer.Get()) timer->SetWatch(time, kCheckInterval, [this] { Check(); });
}

void WatchAdButton::ApplyInteractable(bool interact) {
    if (engine::Button* button = _btn.Get()) button->SetInteractable(interact);
    if (YoYoButton* yoyo = _yoyo.Get()) {
        if (interact) yoyo->Play();
        else yoyo->Stop();
    }
}

// With stopTimer false, the next periodic Check sets the state again from CanInteract, so a lock
// made here lasts only until then.
void WatchAdButton::SetInteractable(bool interact, bool stopTimer) {
    if (stopTimer)
        if (ButtonTimer* timer = _timer.Get()) timer->Stop();
    ApplyInteractable(interact);
}

void WatchAdButton::Hide() {
    if (ButtonTimer* timer = _timer.Get()) timer->Stop();
    if (engine::Button* button = _btn.Get()) button->SetInteractable(false);
    engine::Transform& t = GetGameObject().GetTransform();
    // Ends tweens already running on this transform, so that they do not compete with the shrink
    // for its scale.
    engine::Tweens::Kill(&t);
    engine::TransformTweens::Scale(t, 0.0f, 0.25f).SetEase(engine::Ease::InBack);
}

void WatchAdButton::OnClick() {
    // Asks again at the moment of the click, because the advert may have gone since the last
    // Check.
    if (!CanInteract()) return;
    // The result can arrive after the button is destroyed, so the callback holds a Ref and gives
    // up when it no longer resolves.
    GameServices::ShowRewarded(_adId, [self = engine::Ref<WatchAdButton>(this)](bool success) {
        WatchAdButton* button = self.Get();
        if (!button) return;
        const std::function<void()>& done = success ? button->_onSuccess : button->_onFail;
        if (done) done();
    });
}

void WatchAdButton::Recheck(int seconds) {
    if (!IsAdAvailable())
        if (ButtonTimer* timer = _timer.Get()) {
            // The old countdown is stopped before the new one starts. If an advert is ready this
            // is skipped, and Check stops the timer instead.
            timer->Stop();
            SetTimer(float(seconds));
        }
    Check();
}

// ---- WatchAdButtonWithCooldown ----

bool WatchAdButtonWithCooldown::Setup(std::string_view adId, std::function<void()> onSuccess, std::int64_t cooldownLeft,
                                      std::function<void()> onFail, float time) {
    // Initialize must run first, since UpdateCooldownTimer does nothing before it. A repeated
    // Setup returns here and leaves the running cooldown untouched; SetCooldownLeft is the way to
    // change it.
    if (!Initialize(adId, std::move(onSuccess), std::move(onFail), time)) return false;
    cooldownTimerLeft = float(cooldownLeft);
    UpdateCooldownTimer();
    return true;
}

void WatchAdButtonWithCooldown::SetCooldownLeft(std::int64_t seconds) {
    cooldownTimerLeft = float(seconds);
    UpdateCooldownTimer();
}

void WatchAdButtonWithCooldown::UpdateCooldownTimer() {
    if (!_initialized) return;
    const bool locked = IsAdOnCooldown();
    if (locked)
        if (engine::Text* text = cooldownTimer.Get()) text->SetText(Fill(cooldownTimeFormat, GetTimeSpanString(cooldownTimerLeft)));
    if (engine::CanvasGroup* group = groupCooldown.Get()) group->GetGameObject().SetActive(locked);
    // Runs on both paths: it locks the button while time is left, and unlocks it at the end if an
    // advert is ready.
    CheckForInteractable();
}

void WatchAdButtonWithCooldown::CheckForInteractable() { ApplyInteractable(CanInteract()); }

void WatchAdButtonWithCooldown::SetInteractable(bool interact, bool stopTimer) {
    if (!_initialized) return;
    WatchAdButton::SetInteractable(interact, stopTimer);
}

void WatchAdButtonWithCooldown::OnClick() {
    if (IsAdOnCooldown()) return;
    WatchAdButton::OnClick();
}

// The frame that brings the time to 0 or below still updates, which hides the cooldown group and
// frees the button. Later frames return at once.
void WatchAdButtonWithCooldown::LateUpdate() {
    if (!IsAdOnCooldown()) return;
    cooldownTimerLeft -= engine::Time::DeltaTime();
    UpdateCooldownTimer();
}

std::string WatchAdButtonWithCooldown::GetTimeSpanString(double seconds) {
    // Fractions are cut and negative values count as 0, so 59.9 shows as 00:00:59.
    const long long whole = seconds > 0 ? (long long)std::floor(seconds) : 0;
    if (whole < 86400) {
        char text[64];
        // For example, 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds: "01:02:05".
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
        return text;
    }
    // Whole days only: 90000 seconds are 1 day and the remaining hour is dropped.
    return Fill(VorlixKitLocalizedUIText::SafeGetText("n_day", "{0} DAYS"), std::to_string(whole / 86400));
}
