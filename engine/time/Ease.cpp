/*
 * Computes eased progress from closed formulas, one per ease, after clamping the input. The three
 * bounce eases are built from OutBounce, and the three elastic ones take their amplitude, period
 * and phase from ElasticShape. Only the back and elastic families use the parameters. The one
 * outside input is the default ease, looked up when the ease is None.
 */
#include "engine/time/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/time/Tweens.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Elastic: amplitude a (at least 1) and period p, both over a unit duration.
void ElasticShape(EaseParams params, float defaultPeriod, float& a, float& p, float& s) {
    p = params.period > 0 ? params.period : defaultPeriod;
    a = params.overshootOrAmplitude;
    // asin(1 / a) has no value for a below 1. The quarter period is what the other branch gives at
    // a = 1, so the shape does not jump there.
    if (a < 1) {
        a = 1;
        s = p / 4;
    } else {
        // The phase makes a * sin(-s * 2pi / p) equal -1, which is what lets OutElastic start from
        // 0 whatever the amplitude.
        s = p / kTwoPi * std::asin(1 / a);
    }
}

}  // namespace

float EaseValue(Ease ease, float t, EaseParams params) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = params.overshootOrAmplitude;
    switch (ease) {
        case Ease::None: {
            // A default that is itself None would recurse without end, so OutQuad takes its place.
            const Ease fallback = Tweens::DefaultEase();
            return EaseValue(fallback == Ease::None ? Ease::OutQuad : fallback, t, params);
        }
        case Ease::Linear:
        case Ease::Curve: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad:
            // The in-out eases double t to choose a half: 0.25 becomes 0.5 and gives 0.125, while
            // 0.75 becomes 1.5, is shifted to 0.5 and gives 0.875.
            if ((t *= 2) < 1) return 0.5f * t * t;
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: t -= 1; return t * t * t + 1;
        case Ease::InOutCubic:
            if ((t *= 2) < 1) return 0.5f * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t + 2);
        case Ease::InQuart: return t * t * t * t;
        // The shifted t runs from -1 to 0. An even power loses that sign, so the result is negated
        // here, unlike in the cubic and quintic forms.
        case Ease::OutQuart: t -= 1; return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            if ((t *= 2) < 1) return 0.5f * t * t * t * t;
            t -= 2;
            return -0.5f * (t * t * t * t - 2);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: t -= 1; return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            if ((t *= 2) < 1) return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);
        // The power is still about 0.001 at t = 0, so the end is returned outright; OutExpo does
        // the same at 1.
        case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            if ((t *= 2) < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
        // The clamp at the top keeps the value under the root from going negative.
        case Ease::InCirc: return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc: t -= 1; return std::sqrt(1 - t * t);
        case Ease::InOutCirc:
            if ((t *= 2) < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5f * (std::sqrt(1 - t * t) + 1);
        case Ease::InElastic: {
            if (t == 0 || t == 1) return t;
            float a, p, sh;
            ElasticShape(params, 0.3f, a, p, sh);
            t -= 1;
            return -(a * std::pow(2.0f, 10 * t) * std::sin((t - sh) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            if (t == 0 || t == 1) return t;
            float a, p, sh;
            ElasticShape(params, 0.3f, a, p, sh);
            return a * std::pow(2.0f, -10 * t) * std::sin((t - sh) * kTwoPi / p) + 1;
        }
        case Ease::InOutElastic: {
            if (t == 0 || t == 1) return t;
            float a, p, sh;
            ElasticShape(params, 0.45f, a, p, sh);
            // Maps t to [-1, 1], so its sign selects the half; both halves give 0.5 at 0.
            t = t * 2 - 1;
            if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - sh) * kTwoPi / p));
            return a * std::pow(2.0f, -10 * t) * std::sin((t - sh) * kTwoPi / p) * 0.5f + 1;
        }
        // Negative while t is below s / (s + 1), about 0.63 for the default overshoot.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: t -= 1; return t * t * ((s + 1) * t + s) + 1;
        case Ease::InOutBack: {
            // Both halves must use the same s2; the terms then cancel at the middle and they meet
            // at 0.5.
            const float s2 = s * 1.525f;
            if ((t *= 2) < 1) return 0.5f * (t * t * ((s2 + 1) * t - s2));
            t -= 2;
            return 0.5f * (t * t * ((s2 + 1) * t + s2) + 2);
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a full bounce at half height: t = 0.25 gives (1 - OutBounce(0.5)) /
            // 2, about 0.117.
            if (t < 0.5f) return (1 - OutBounce(1 - 2 * t)) * 0.5f;
            return OutBounce(2 * t - 1) * 0.5f + 0.5f;
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace engine
