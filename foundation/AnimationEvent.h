#pragma once
// The target of an animation clip's event "OnEvent": forwards it to whatever the owner set.
#include <functional>
#include <string_view>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"

class AnimationEvent : public engine::Component, public engine::AnimationEventReceiver {
public:
    std::function<void()> onEvent;  // may be unset

    void OnEvent() {
        if (onEvent) onEvent();
    }
    void OnAnimationEvent(std::string_view function, const engine::AnimationEventArgs&) override {
        if (function == "OnEvent") OnEvent();
    }
};
