#pragma once
// Animation events: a clip names a function at a clip time; when a playing state passes that time
// the animator calls OnAnimationEvent on every live component of its own object that implements
// AnimationEventReceiver, in component order. A receiver dispatches on the function name itself.
#include <string>
#include <string_view>

#include "engine/anim/AnimatorStateInfo.h"

namespace engine {

struct AnimationEventArgs {
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    float time = 0;  // the event's clip time, in seconds
    int layer = 0;
    AnimatorStateInfo state;  // the state whose clip holds the event, at the event's time
};

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view function, const AnimationEventArgs& args) = 0;
};

}  // namespace engine
