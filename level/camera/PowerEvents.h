#pragma once
// The hero's power as the level hears it: raised by the power button (combat), heard by the
// camera rig (it zooms out and back) and by combat's own pieces. Declared below the hero so that
// the camera never includes him. Raised synchronously on the main thread.
#include "engine/core/Event.h"

struct PowerEvents {
    static inline engine::Event<> OnPowerActivated;
    static inline engine::Event<> OnPowerDeactivated;
};
