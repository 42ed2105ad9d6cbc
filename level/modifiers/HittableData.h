#pragma once
// A list of targets with the test to run on it (PathModifier::EvaluateHittables). Declared with the
// shooting modifier as ShootingMod::HittableData; the alternative-path and collectables modifiers
// use it too.
#include <vector>

#include "level/modifiers/Hittable.h"
#include "engine/core/Ref.h"
#include "level/modifiers/ModType.h"

struct HittableData {
    // In order; entries may be missing (null) or destroyed, which count as gone.
    std::vector<engine::Ref<Hittable>> list;
    Condition condition = Condition::And;
    bool not_ = false;  // tests each target for the opposite state; "not" in templates

    template <class V> void VisitFields(V& v) {
        v("list", list);
        v("condition", condition);
        v("not", not_);
    }
    template <class V> void VisitFields(V& v) const {
        v("list", list);
        v("condition", condition);
        v("not", not_);
    }
};
