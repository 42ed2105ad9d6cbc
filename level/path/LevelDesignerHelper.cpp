#include "level/path/LevelDesignerHelper.h"

#include "engine/core/GameObject.h"
#include "level/path/PathSegmentSet.h"

void LevelDesignerHelper::Snap() { Snap(GetGameObject().GetComponentsInChildren<PathSegmentSet>()); }

void LevelDesignerHelper::Snap(const std::vector<PathSegmentSet*>& sets) {
    if (sets.empty()) return;
    // Each set is put in place before its segments are laid in it: the set moves them all alike,
    // so the order does not change where they end up, and the world matrices the laying makes
    // stay good for what reads them next.
    sets.front()->GetTransform().SetLocalPosition(engine::Vector3(0));
    sets.front()->Snap();
    for (std::size_t i = 1; i < sets.size(); ++i) {
        sets[i]->GetTransform().SetPosition(sets[i - 1]->EndPoint());
        sets[i]->Snap();
    }
}
