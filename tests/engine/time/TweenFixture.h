#pragma once
// A headless engine stepped in fixed frames, and a linear float tween to drive.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/time/Tweens.h"

namespace engine {

class TweenFixture : public testing::Test {
protected:
    void Steps(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine_.Step(dt);
    }
    // A tween of `value` from its value at the start to `end`, linear.
    Tween Linear(float& value, float end, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
    }

    Engine engine_;
};

}  // namespace engine
