#pragma once
// Drives the gradient effect among its children from a value: the gradient of the chosen variant
// blended towards fullSpeedGradient. A variant outside initialGradient uses the first, with one
// error; no variants at all leaves the effect as it is.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Gradient.h"
#include "engine/ui/Effects.h"

class GradientColors : public engine::Component {
public:
    std::vector<engine::Gradient> initialGradient;
    engine::Gradient fullSpeedGradient;
    int _colorVariant = 0;
    ENGINE_FIELDS(initialGradient, fullSpeedGradient, _colorVariant)

    engine::Ref<engine::GradientEffect> gradientScript;

    // `current` mapped from [min, max] (clamped) to [0, 1].
    void Lerp(float current, float min, float max);
    void LerpToGradient(float targetT);

    void Awake() override;

private:
    bool reported_ = false;
};
