/*
 * Finds the hero behind a shot and gathers the enemies of his current pattern. The list is built
 * anew on each call and may hold dead or inactive enemies, so callers filter it. Of accepts null,
 * so HeroFor's result can be passed straight in.
 */
#include "combat/projectiles/PatternEnemies.h"

#include "combat/enemies/HumanEnemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level/hero/Player.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"

namespace PatternEnemies {

std::vector<HumanEnemy*> Of(const Player* hero) {
    std::vector<HumanEnemy*> found;
    const PathSegmentSet* set = hero ? hero->CurrentSet() : nullptr;
    if (!set) return found;
    const engine::Transform& t = set->GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->GetGameObject();
        // Enemies below a direct child that is not a segment are left out.
        if (!child.GetComponent<PathSegment>()) continue;
        for (HumanEnemy* enemy : child.GetComponentsInChildren<HumanEnemy>(true)) found.push_back(enemy);
    }
    return found;
}

Player* HeroFor(const engine::GameObject* owner) {
    if (owner)
        if (Player* hero = owner->GetComponent<Player>()) return hero;
    engine::GameObject* tagged = engine::GameObject::FindWithTag("Player");
    return tagged ? tagged->GetComponent<Player>() : nullptr;
}

}  // namespace PatternEnemies
