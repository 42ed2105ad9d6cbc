#pragma once
// Stands in for the collectables modifier until its owner lands: its pickups as a target list, the
// check a shooting window waits for, and the difficulty cap of its segment.
#include "foundation/VorlixKit.h"
#include "level/modifiers/HittableData.h"
#include "level/modifiers/IDifficultyOverride.h"
#include "level/modifiers/PathModifier.h"

class CollectablesMod : public PathModifier, public IDifficultyOverride {
public:
    HittableData collectables;
    ENGINE_FIELDS(collectables)

    void Evaluate(float /*t*/) override {}
    // True once every pickup is gone or done (with the default And).
    virtual bool CanProceed() { return EvaluateHittables(collectables); }
    float GetMaxDifficulty() override { return VorlixKit::gameConfig().bonus_level_difficulty_max; }
};
