#pragma once
// Easing functions: map a tween's progress in [0, 1] to the eased progress (0 at 0, 1 at 1;
// elastic and back overshoot on the way). Ease::None means the tween package's default ease.
#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
    None,  // the default ease (Tweens::DefaultEase)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Curve,  // set through a tween's SetEase(Curve); evaluates as Linear on its own
};

struct EaseParams {
    // Back: the overshoot. Elastic: the amplitude (values below 1 count as 1).
    float overshootOrAmplitude = 1.70158f;
    // Elastic: the period as a fraction of the duration; 0 picks 0.3 (0.45 for in-out).
    float period = 0;
};

// The eased progress at `t` (clamped to [0, 1]). None evaluates as the current default ease.
float EaseValue(Ease ease, float t, EaseParams params = {});

}  // namespace engine
