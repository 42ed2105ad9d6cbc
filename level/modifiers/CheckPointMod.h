#pragma once
// Stands in for the checkpoint modifier until its owner lands: its number in the level and the
// place the run restarts from.
#include "engine/core/Transform.h"
#include "level/modifiers/PathModifier.h"

class CheckPointMod : public PathModifier {
public:
    int _index = 0;  // the checkpoint's number within the level, given by the level assembly
    ENGINE_FIELDS(_index)

    void Evaluate(float /*t*/) override {}
    // The stand-in has no teleport point.
    virtual engine::Transform* GetSpawnPosition() { return nullptr; }
    void SetIndex(int index) { _index = index; }
    int GetIndex() const { return _index; }
};
