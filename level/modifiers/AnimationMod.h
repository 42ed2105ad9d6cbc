#pragma once
// Stands in for the hero-animation modifier until its owner lands: no animation fires.
#include "level/modifiers/PathModifier.h"

class AnimationMod : public PathModifier {
public:
    void Evaluate(float /*t*/) override {}
    ModType GetModType() const override { return ModType::Animation; }
};
