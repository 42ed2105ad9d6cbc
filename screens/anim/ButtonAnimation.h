#pragma once
// Looping button animations: a pulse of the scale (YoYoButton) and a nudge that repeats after a
// wait (RepeatingMoveAnimation). Both play through the virtual Play.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "engine/time/Ease.h"
#include "engine/time/Tween.h"

class ButtonAnimation : public engine::Component {
public:
    virtual void Play() = 0;
};

// Pulses the scale to `amount` and back for ever. Play does nothing while it plays; Stop ends
// every tween of the transform (completing them, so another component's scale tween ends too) and
// puts the scale back to initialScale, the scale recorded when the object was created or enabled.
class YoYoButton : public ButtonAnimation {
public:
    float amount = 1.05f;
    float time = 0.4f;  // seconds per half pulse
    bool relative = false;
    bool playOnStart = false;
    bool playOnEnable = true;
    bool playing = false;
    float delay = 0;
    engine::Ease ease = engine::Ease::None;
    engine::Vector3 initialScale{1, 1, 1};
    bool timeIndependant = true;
    ENGINE_FIELDS(amount, time, relative, playOnStart, playOnEnable, playing, delay, ease, initialScale, timeIndependant)

    void Play() override;
    void Stop();
    // Records `scale` as the rest scale, then plays (only the record when it already plays).
    void SetInitialScaleAndPlay(const engine::Vector3& scale);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// Moves the object by `direction` and back twice, waits, and does it again for ever; every loop
// starts with the `delay` wait, so one loop lasts delay + 4 x time + waitTime (4.25 s by default).
// Enabling the object rewinds it to its start position and begins again; disabling leaves it.
class RepeatingMoveAnimation : public ButtonAnimation {
public:
    engine::Vector3 direction{0, 0, 0};
    bool relative = true;
    float time = 0.5f;
    float waitTime = 2;
    float delay = 0.25f;
    ENGINE_FIELDS(direction, relative, time, waitTime, delay)

    engine::Sequence sequence;

    void Play() override;
    void OnEnable() override { Play(); }
};
