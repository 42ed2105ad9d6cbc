#pragma once
// A screen button that starts a rewarded advert for one placement. Until the SDK reports an
// advert ready it waits: `_waitForAd` shown, the countdown label of its ButtonTimer running and a
// check every 0.5 s of game time; once ready it shows `_watchAd`, stops the checks, and is
// interactable with its pulse playing. A click starts the advert and calls the screen back with
// the result (`_onSuccess` or `_onFail`, either may be empty); the button does not re-arm itself:
// the owning screen may Recheck, Hide or (cooldown variant) SetCooldownLeft.
//
// WatchAdButtonWithCooldown also stays locked while `cooldownTimerLeft` > 0, whatever the advert
// state, showing the time left ("AVAILABLE IN 00:59:59", "AVAILABLE IN 1 DAYS"); the countdown runs
// on scaled game time and the owning screens set it again from their own clocks.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/anim/ButtonAnimation.h"
#include "screens/widgets/ButtonTimer.h"


class WatchAdButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> _watchAd;    // shown while an advert is ready; may be absent
    engine::Ref<engine::GameObject> _waitForAd;  // shown while none is; may be absent
    std::string _adId;                           // the rewarded placement
    ENGINE_FIELDS(_watchAd, _waitForAd, _adId)

    std::function<void()> _onSuccess, _onFail;
    engine::Ref<ButtonTimer> _timer;  // among the children, inactive ones included
    engine::Ref<engine::Button> _btn;
    engine::Ref<YoYoButton> _yoyo;
    bool _initialized = false;

    static constexpr float kCheckInterval = 0.5f;
    static constexpr float kScreenCountdown = 10;  // what every screen passes as `time`

    // False, changing nothing, when already set up.
    bool Setup(std::string_view adId, std::function<void()> onSuccess, std::function<void()> onFail, float time);
    void Check();
    void SetTimer(float time);
    void SetAd(std::string_view adId) { _adId = adId; }
    virtual void SetInteractable(bool interact, bool stopTimer);
    // Stops the checks, locks the button and scales it to 0 over 0.25 s.
    void Hide();
    // A placement is set and the SDK has its advert ready.
    bool IsAdAvailable() const;
    virtual void OnClick();
    // When no advert is ready, restarts the countdown with `seconds`; then Check.
    void Recheck(int seconds);

protected:
    // Whether the button may be pressed now (Check's rule).
    virtual bool CanInteract() const { return IsAdAvailable(); }
    // The interactable flag and the pulse, leaving the timer alone.
    void ApplyInteractable(bool interact);
    bool Initialize(std::string_view adId, std::function<void()> onSuccess, std::function<void()> onFail, float time);
};

class WatchAdButtonWithCooldown : public WatchAdButton {
public:
    engine::Ref<engine::CanvasGroup> groupCooldown;
    engine::Ref<engine::Text> cooldownTimer;
    std::string cooldownTimeFormat = "AVAILABLE IN {0}";
    float cooldownTimerLeft = 0;  // seconds
    ENGINE_FIELDS_BASE(WatchAdButton, groupCooldown, cooldownTimer, cooldownTimeFormat, cooldownTimerLeft)

    bool Setup(std::string_view adId, std::function<void()> onSuccess, std::int64_t cooldownLeft,
               std::function<void()> onFail, float time);
    void SetCooldownLeft(std::int64_t seconds);
    bool IsAdOnCooldown() const { return cooldownTimerLeft > 0; }
    void UpdateCooldownTimer();
    void CheckForInteractable();
    void SetInteractable(bool interact, bool stopTimer) override;
    void OnClick() override;
    void LateUpdate() override;

    // Under a day: "hh:mm:ss"; otherwise the "n_day" text ("{0} DAYS") with the whole days.
    static std::string GetTimeSpanString(double seconds);

protected:
    bool CanInteract() const override { return IsAdAvailable() && !IsAdOnCooldown(); }
};
