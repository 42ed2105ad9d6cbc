#pragma once
// The element family: one tween of one property of its own object, played when the object is
// enabled (autoplay) or when the owning screen asks (Play), or gathered by a UIAnimator.
//
// Play(setup): Setup first when asked, then CreateAnimation; the tween gets the element's easing
// (None: the package default), unscaled time when timescaleIndependant, and the start delay. An
// earlier tween of the element keeps running. The hooks OnStart and OnComplete are attached when
// the tween is built if they are set then; when they fire they call what the fields hold then.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "engine/time/Ease.h"
#include "engine/time/Tween.h"

namespace engine {
class RectTransform;
}

class UIElement : public engine::Component {
public:
    bool killOnDisable = false;
    float time = 0.25f;  // seconds
    float delay = 0;     // seconds before the tween starts
    engine::Ease easing = engine::Ease::None;
    bool autoplay = true;
    bool timescaleIndependant = true;
    ENGINE_FIELDS(killOnDisable, time, delay, easing, autoplay, timescaleIndependant)

    // Hooks for the owning screen; not serialised.
    std::function<void()> OnEnabled, OnStart, OnComplete;
    engine::Tween current;  // the last tween built

    void Play(bool setup);
    // The same tween with the element's easing and clock.
    engine::Tween SetEasing(engine::Tween tween) const;
    // Hooks the current tween's start and completion to OnStart and OnComplete (when set);
    // `first` runs on completion before OnComplete.
    void AddCallbacks(std::function<void()> first = {});

    // Builds the tween, stores it as `current` and returns it; the base builds none.
    virtual engine::Tween CreateAnimation() { return {}; }
    // Puts the target in its start state before an autoplay; the base does nothing.
    virtual void Setup() {}

    void OnEnable() override;
    void OnDisable() override;

protected:
    engine::RectTransform* Rect() const;
};

// The object's canvas group from startingAlpha to finalAlpha (or to the alpha it had).
class UIFadeAnim : public UIElement {
public:
    float startingAlpha = 0;
    float finalAlpha = 1;
    bool useCurrentlySetAsFinal = false;
    ENGINE_FIELDS_BASE(UIElement, startingAlpha, finalAlpha, useCurrentlySetAsFinal)

    engine::Tween CreateAnimation() override;
};

// The anchored position from moveFrom to moveTo (or by moveTo from where it is, when relative).
class UIMoveAnim : public UIElement {
public:
    engine::Vector2 moveTo{0, 0};
    engine::Vector2 moveFrom{0, 0};
    bool moveToInitial = false;
    bool relative = false;
    ENGINE_FIELDS_BASE(UIElement, moveTo, moveFrom, moveToInitial, relative)

    engine::Tween CreateAnimation() override;
};

// A glint sweep: from moveFrom to moveTo (OutBack), then after delayBetween on to moveTo2
// (InBack), looping for ever; one loop is time + delayBetween + time2 plus the start delay.
class UIMoveBlik : public UIElement {
public:
    engine::Vector2 moveTo{0, 0};
    engine::Vector2 moveTo2{0, 0};
    float time2 = 0.25f;
    engine::Vector2 moveFrom{0, 0};
    float delayBetween = 1;
    ENGINE_FIELDS_BASE(UIElement, moveTo, moveTo2, time2, moveFrom, delayBetween)

    engine::Tween CreateAnimation() override;
};

// A pop: from startScale to endScale on all axes. With checkYoyo the object's YoYoButton pauses
// for the pop and plays again once it ends.
class UIScaleAnim : public UIElement {
public:
    float startScale = 0;
    float endScale = 1;
    bool checkYoyo = false;
    ENGINE_FIELDS_BASE(UIElement, startScale, endScale, checkYoyo)

    void Setup() override;
    engine::Tween CreateAnimation() override;
};

// As UIScaleAnim with a scale per axis.
class UIScaleVectorAnim : public UIElement {
public:
    engine::Vector3 startScale{0, 0, 0};
    engine::Vector3 endScale{1, 1, 1};
    bool checkYoyo = false;
    ENGINE_FIELDS_BASE(UIElement, startScale, endScale, checkYoyo)

    void Setup() override;
    engine::Tween CreateAnimation() override;
};

// A bob between two anchored positions, looping to and fro; with continous a running loop is
// kept when the object is enabled again instead of starting over.
class UIUpDownAnim : public UIElement {
public:
    bool relative = true;
    bool loop = true;
    bool continous = true;
    engine::Vector2 moveTo{0, 0};
    engine::Vector2 moveFrom{0, 0};
    ENGINE_FIELDS_BASE(UIElement, relative, loop, continous, moveTo, moveFrom)

    engine::Tween CreateAnimation() override;
};
