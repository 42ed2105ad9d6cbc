#pragma once
// UIAnimator: each time its object is enabled it gathers, in hierarchy order, the elements on the
// object and its active descendants whose autoplay is off, and plays them as one sequence, each at
// its own delay (no Setup, no start delay of its own). Elements with autoplay on play themselves.
// The sequence stays after it ends, runs on the default clock, and only the animator's
// destruction kills it.
//
// UIAnimationEvent: an animation clip's event calls OnAnimationEvent, which invokes the list.
#include <functional>

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "engine/ui/UIEvent.h"

class UIAnimator : public engine::Component {
public:
    ENGINE_FIELDS()

    std::function<void()> onStart, onComplete;  // hooks for code

    engine::Sequence GetSequence() const { return sequence_; }

    void OnEnable() override;
    void OnDestroy() override { sequence_.Kill(); }

private:
    engine::Sequence sequence_;
};

class UIAnimationEvent : public engine::Component {
public:
    engine::UIEvent<> OnAnimationEventInvoked;
    ENGINE_FIELDS(OnAnimationEventInvoked)

    void OnAnimationEvent() { OnAnimationEventInvoked.Invoke(); }
};
