#pragma once
// A list of targets with the test to run on it (Evaluate). Declared with the shooting modifier as
// ShootingMod::HittableData; the alternative-path and collectables modifiers use it too.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "level/modifiers/Hittable.h"

// How a list of targets is tested: Or asks whether any target passes; And and None whether all do.
enum class Condition : std::int32_t { None = 0, And = 1, Or = 2 };

struct HittableData {
    // In order; entries may be missing (null) or destroyed, which count as gone.
    std::vector<engine::Ref<Hittable>> list;
    Condition condition = Condition::And;
    bool not_ = false;  // tests each target for the opposite state; "not" in templates

    ENGINE_FIELDS(list, condition, ("not", not_))

    // Or: true when any target passes; And and None: when all do. A target passes when it is done
    // or gone (missing, destroyed, IsDone), or, with `not`, when it is alive. Empty: true.
    bool Evaluate() const;
};
