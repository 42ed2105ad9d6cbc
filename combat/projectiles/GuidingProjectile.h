#pragma once
// A homing bullet: it ignores the direction it is given and curves to a living human enemy of
// the hero's pattern (the closest, the furthest or a random one) through a bend 0.75 units to
// one side, at speed × 0.125 units per second of scaled time, then shrinks away. It only touches
// human enemies; with no living one to follow it is removed at once.
#include <cstdint>
#include <vector>

#include "combat/core/Projectile.h"
#include "engine/data/FieldList.h"

class HumanEnemy;

class GuidingProjectile : public Projectile {
public:
    enum class Search : std::int32_t { Closest = 0, Furthest = 1, Random = 2 };

    Search searchOption = Search::Closest;
    ENGINE_FIELDS_BASE(Projectile, searchOption)

    static constexpr float kSpeedFactor = 0.125f;
    static constexpr float kBend = 0.75f;       // sideways, in the x-y plane
    static constexpr float kLookAhead = 0.1f;
    static constexpr float kShrinkTime = 0.2f;

    void CheckCollisions(engine::Collider& collider) override;
    void MoveTowards(const engine::Vector3& direction) override;

    // The living candidate by `search` from `from`; on equal distances the first wins. None when
    // none is alive.
    static HumanEnemy* PickTarget(const std::vector<HumanEnemy*>& candidates, Search search,
                                  const engine::Vector3& from);
    // The bend point between `from` and `to`, on the side `side` (+1 or −1), with z = 0.
    static engine::Vector3 BendPoint(const engine::Vector3& from, const engine::Vector3& to, float side);
};
