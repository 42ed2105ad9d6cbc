/*
 * Steers a bullet along a curved path tween instead of by physics velocity. MoveTowards picks a
 * living enemy from the hero's pattern, fixes the end point at that moment, and sends the bullet
 * there through a bend on a random side. CheckCollisions handles hits made on the way, and a
 * bullet that completes its path shrinks and is destroyed.
 */
#include "combat/projectiles/GuidingProjectile.h"

#include <algorithm>

#include "combat/enemies/HumanEnemy.h"
#include "combat/projectiles/PatternEnemies.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/time/CatmullRomPath.h"
#include "engine/time/TransformTweens.h"

using engine::Vector3;

namespace {

// Where a homing bullet aims on an enemy: the middle of its body's box, else its origin.
Vector3 AimPoint(const HumanEnemy& enemy) {
    if (const engine::Collider* body = enemy.GetComponentInChildren<engine::Collider>()) return body->bounds().center;
    return enemy.GetTransform().Position();
}

}  // namespace

HumanEnemy* GuidingProjectile::PickTarget(const std::vector<HumanEnemy*>& candidates, Search search,
                                          const Vector3& from) {
    // The dead are filtered out first, so the random draw and the distance search share one list
    // of valid targets.
    std::vector<HumanEnemy*> living;
    for (HumanEnemy* enemy : candidates)
        if (enemy && enemy->IsAlive()) living.push_back(enemy);
    if (living.empty()) return nullptr;
    if (search == Search::Random) return living[std::size_t(engine::Random::Range(0, int(living.size())))];
    HumanEnemy* best = nullptr;
    float bestDistance = 0;
    for (HumanEnemy* enemy : living) {
        const float d = glm::distance(enemy->GetTransform().Position(), from);
        const bool better = search == Search::Closest ? d < bestDistance : d > bestDistance;
        // The first candidate is taken whatever its distance, so the initial bestDistance of 0
        // never decides.
        if (!best || better) {
            best = enemy;
            bestDistance = d;
        }
    }
    return best;
}

Vector3 GuidingProjectile::BendPoint(const Vector3& from, const Vector3& to, float side) {
    Vector3 bend = (from + to) * 0.5f;
    const Vector3 along(to.x - from.x, to.y - from.y, 0);
    // From (0, 0, 0) to (4, 0, 0) with side +1, the midpoint (2, 0, 0) moves to (2, 0.75, 0).
    // Points that coincide in x and y skip this, since a zero vector cannot be normalized.
    if (glm::length(along) > 1e-5f) bend += glm::normalize(Vector3(-along.y, along.x, 0)) * (kBend * side);
    bend.z = 0;
    return bend;
}

void GuidingProjectile::MoveTowards(const Vector3& /*direction*/) {
    // Leftover velocity would pull the bullet off the path that the tween sets.
    if (engine::Rigidbody* body = GetRigidBody()) body->SetVelocity({0, 0, 0});
    const Vector3 here = GetTransform().Position();
    HumanEnemy* target = PickTarget(PatternEnemies::Of(PatternEnemies::HeroFor(GetParent())), searchOption, here);
    if (!target) {
        engine::Destroy(&GetGameObject());
        return;
    }
    const Vector3 end = AimPoint(*target);
    const Vector3 bend = BendPoint(here, end, engine::Random::Value() < 0.5f ? -1.0f : 1.0f);
    const float length = engine::CatmullRomPath({here, bend, end}).Length();
    // A speed of 40 gives a pace of 5, so a curve 10 units long takes 2 seconds. The lower limit
    // keeps the division valid when speed is 0 or negative.
    const float pace = std::max(speed * kSpeedFactor, 1e-3f);
    engine::Transform& t = GetTransform();
    const engine::Ref<GuidingProjectile> self(this);
    // The path tween lives on the transform: it ends with the bullet.
    engine::TransformTweens::Path(t, {bend, end}, length / pace, kLookAhead).OnComplete([self] {
        GuidingProjectile* p = self.Get();
        if (!p) return;
        engine::TransformTweens::Scale(p->GetTransform(), 0.0f, kShrinkTime).SetTarget(&p->GetTransform());
        engine::Destroy(&p->GetGameObject(), kShrinkTime);
    });
}

void GuidingProjectile::CheckCollisions(engine::Collider& collider) {
    if (IsEnded() || !IsActive() || !CheckLayer(collider, "Enemy") || IsOwner(collider)) return;
    // The Enemy layer alone is not enough: a collider with no HumanEnemy on or above it is
    // ignored.
    if (collider.GetComponentInParent<HumanEnemy>()) KillEnemy(collider);
}
