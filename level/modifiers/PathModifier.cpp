/*
 * Supplies the default behaviour of a path modifier: most hooks do nothing, while finishing
 * evaluates the segment once more at progress 1 so that anything due by the end still runs.
 */
#include "level/modifiers/PathModifier.h"

#include "engine/core/GameObject.h"
#include "level/hero/Player.h"
#include "level/modifiers/AlternativePathMod.h"

void PathModifier::OnStart(Player* player) { _player = engine::Ref<Player>(player); }

void PathModifier::OnFinish() { Evaluate(1); }

void PathModifier::DrawGizmo(float, float) {}
void PathModifier::DrawGizmo(float, float, engine::Vector3, engine::Vector3) {}
void PathModifier::OnAction(float) {}
void PathModifier::OnTouchHold(float) {}
ModType PathModifier::GetModType() const { return ModType::Path; }
void PathModifier::Hide() {}
void PathModifier::ResetData() {}
void PathModifier::CopyForAlternative(PathSegment*) {}
void PathModifier::OnEnterPattern(PathSegmentSet*, PathSegment*) {}
void PathModifier::OnExitPattern(PathSegmentSet*, PathSegment*) {}

bool PathModifier::EvaluateHittables(const HittableData& data) {
    // Without this line an empty Or list would fall through the loop and give false.
    if (data.list.empty()) return true;
    // Or ends at the first target that passes (true); And and None at the first that fails (false).
    const bool any = data.condition == Condition::Or;
    for (const engine::Ref<Hittable>& entry : data.list) {
        const Hittable* target = entry.Get();
        const bool doneOrGone = !target || target->IsDone();
        // With And and not_ false, a done target passes and the loop goes on; a living one gives
        // false == false and ends it with false.
        if ((doneOrGone != data.not_) == any) return any;
    }
    return !any;
}

AlternativePathMod* PathModifier::GetParentAlternative() const {
    engine::Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<AlternativePathMod>() : nullptr;
}
