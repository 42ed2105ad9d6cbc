#include "level/modifiers/HittableData.h"

bool HittableData::Evaluate() const {
    if (list.empty()) return true;
    // Or ends at the first target that passes (true); And and None at the first that fails (false).
    const bool any = condition == Condition::Or;
    for (const engine::Ref<Hittable>& entry : list) {
        const Hittable* target = entry.Get();
        const bool doneOrGone = !target || target->IsDone();
        if ((doneOrGone != not_) == any) return any;
    }
    return !any;
}
