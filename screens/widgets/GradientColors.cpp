/*
 * Turns a value into a share from 0 to 1, picks the starting gradient and hands the blend to the
 * effect found at Awake.
 */
#include "screens/widgets/GradientColors.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/MiscExtensions.h"
#include "foundation/Utilities.h"

using namespace engine;

void GradientColors::Awake() { gradientScript = GetGameObject().GetComponentInChildren<GradientEffect>(true); }

void GradientColors::Lerp(float current, float min, float max) {
    // An empty range can't be mapped, so it acts as a step: with both ends at 5, a value of 5
    // gives 1 and 4 gives 0.
    if (max == min) return LerpToGradient(current >= max ? 1 : 0);
    // std::clamp needs its bounds in order, but the range may fall: 2 between 10 and 0 gives 0.8.
    LerpToGradient(MiscExtensions::Map(std::clamp(current, std::min(min, max), std::max(min, max)), min, max, 0, 1));
}

void GradientColors::LerpToGradient(float targetT) {
    GradientEffect* effect = gradientScript.Get();
    if (!effect || initialGradient.empty()) return;
    std::size_t variant = 0;
    if (_colorVariant >= 0 && std::size_t(_colorVariant) < initialGradient.size()) {
        variant = std::size_t(_colorVariant);
    } else if (!reported_) {
        reported_ = true;
        Log::Error(Describe(), ": colour variant ", _colorVariant, " is not one of its ", initialGradient.size(),
                   " gradients; the first is used. Set _colorVariant within initialGradient.");
    }
    effect->SetGradient(Utilities::LerpGradient(initialGradient[variant], fullSpeedGradient, targetT));
}
