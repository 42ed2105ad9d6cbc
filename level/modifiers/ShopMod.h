#pragma once
// Stands in for the in-level shop modifier until its owner lands: the hero runs through.
#include "level/modifiers/PathModifier.h"

class ShopMod : public PathModifier {
public:
    void Evaluate(float /*t*/) override {}
};
