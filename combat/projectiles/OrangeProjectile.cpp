/*
 * Chooses between mind control and ordinary damage when a bullet strikes a human enemy, and leaves
 * other collisions to the base class.
 */
#include "combat/projectiles/OrangeProjectile.h"

#include "combat/enemies/HumanEnemy.h"
#include "combat/projectiles/PatternEnemies.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"

void OrangeProjectile::CheckCollisions(engine::Collider& collider) {
    // The base class still has to see these cases, such as level geometry.
    if (IsEnded() || !IsActive() || !CheckLayer(collider, "Enemy") || IsOwner(collider)) {
        Projectile::CheckCollisions(collider);
        return;
    }
    HumanEnemy* struck = collider.GetComponentInParent<HumanEnemy>();
    if (!struck) {  // drones and hostages take the bullet as usual
        Projectile::CheckCollisions(collider);
        return;
    }
    std::vector<HumanEnemy*> others;
    // The struck enemy is left out so that it cannot be drawn as its own target.
    for (HumanEnemy* enemy : PatternEnemies::Of(PatternEnemies::HeroFor(GetParent())))
        if (enemy != struck && enemy->IsAlive()) others.push_back(enemy);
    if (others.empty()) {
        KillEnemy(collider);
        return;
    }
    struck->MindControl(others[std::size_t(engine::Random::Range(0, int(others.size())))]->GetTransform());
}
