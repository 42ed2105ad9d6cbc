#pragma once
// A list of targets with the test to run on it (PathModifier::EvaluateHittables). Declared with the
// shooting modifier as ShootingMod::HittableData; the alternative-path and collectables modifiers
// use it too.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "level/modifiers/Hittable.h"
#include "level/modifiers/ModType.h"

struct HittableData {
    // In order; entries may be missing (null) or destroyed, which count as gone.
    std::vector<engine::Ref<Hittable>> list;
    Condition condition = Condition::And;
    bool not_ = false;  // tests each target for the opposite state; "not" in templates

    ENGINE_FIELDS(list, condition, ("not", not_))
};
