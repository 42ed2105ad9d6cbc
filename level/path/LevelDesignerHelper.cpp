#include "level/path/LevelDesignerHelper.h"

#include "engine/core/GameObject.h"
#include "level/path/PathSegmentSet.h"

void LevelDesignerHelper::Snap() { Snap(GetGameObject().GetComponentsInChildren<PathSegmentSet>()); }

void LevelDesignerHelper::Snap(const std::vector<PathSegmentSet*>& sets) {
    if (sets.empty()) return;
    sets.front()->GetTransform().SetLocalPosition(engine::Vector3(0));
    sets.front()->Snap();
    for (std::size_t i = 1; i < sets.size(); ++i) {
        sets[i]->Snap();
        sets[i]->GetTransform().SetPosition(sets[i - 1]->EndPoint());
    }
}
