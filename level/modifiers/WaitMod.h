#pragma once
// Stands in for the boss-wait modifier until its owner lands: nothing waits.
#include "level/modifiers/PathModifier.h"

class WaitMod : public PathModifier {
public:
    void Evaluate(float /*t*/) override {}
};
