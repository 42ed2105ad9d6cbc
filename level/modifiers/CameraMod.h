#pragma once
// Stands in for the camera modifier until its owner lands: the camera is left alone.
#include "level/modifiers/PathModifier.h"

class CameraMod : public PathModifier {
public:
    void Evaluate(float /*t*/) override {}
};
