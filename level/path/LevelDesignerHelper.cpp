#include "level/path/LevelDesignerHelper.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level/path/PathSegmentSet.h"

void LevelDesignerHelper::Snap() { Snap(GetGameObject().GetComponentsInChildren<PathSegmentSet>()); }

void LevelDesignerHelper::Snap(const std::vector<PathSegmentSet*>& sets) {
    if (sets.empty()) return;
    // Each set is put in place before its segments are laid in it: the set moves them all alike,
    // so the order does not change where they end up, and the world matrices the laying makes
    // stay good for what reads them next.
    sets.front()->GetTransform().SetLocalPosition(engine::Vector3(0));
    sets.front()->Snap();
    // The sets usually share one parent that stays put: its inverse is made again only when the
    // parent or its world matrix changes (SetPosition would make the same one for each set).
    const engine::Transform* parent = nullptr;
    std::uint64_t parentVersion = 0;
    engine::Matrix4x4 toLocal(1);
    for (std::size_t i = 1; i < sets.size(); ++i) {
        engine::Transform& t = sets[i]->GetTransform();
        const engine::Vector3 end = sets[i - 1]->EndPoint();
        const engine::Transform* p = t.Parent();
        if (!p) {
            t.SetLocalPosition(end);
        } else {
            if (p != parent || p->WorldVersion() != parentVersion) {
                parent = p;
                toLocal = p->WorldToLocal();
                parentVersion = p->WorldVersion();
            }
            t.SetLocalPosition(engine::Vector3(toLocal * engine::Vector4(end, 1)));
        }
        sets[i]->Snap();
    }
}
