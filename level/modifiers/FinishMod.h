#pragma once
// Stands in for the finish modifier until its owner lands.
#include "engine/core/Transform.h"
#include "level/modifiers/PathModifier.h"

class FinishMod : public PathModifier {
public:
    void Evaluate(float /*t*/) override {}
    // The stand-in has no teleport point.
    virtual engine::Transform* GetSpawnPosition() { return nullptr; }
};
