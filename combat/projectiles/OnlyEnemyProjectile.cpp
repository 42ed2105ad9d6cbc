/*
 * Replaces the base collision handling with a filter by layer, so a collider on a layer not named
 * here has no effect.
 */
#include "combat/projectiles/OnlyEnemyProjectile.h"

#include "combat/enemies/HumanEnemy.h"
#include "engine/physics/Collider.h"

void OnlyEnemyProjectile::Awake() {
    Projectile::Awake();
    flyDistance /= 2;
}

void OnlyEnemyProjectile::CheckCollisions(engine::Collider& collider) {
    if (IsEnded()) return;
    if (CheckLayer(collider, "Default")) {
        // Comes before the IsActive test, so an inactive bullet still ends here.
        HitLevelGeometry();
        return;
    }
    if (!IsActive()) return;
    if (CheckLayer(collider, "Enemy")) {
        if (!IsOwner(collider) && collider.GetComponentInParent<HumanEnemy>()) KillEnemy(collider);
        return;
    }
    if (CheckLayer(collider, "PhysicsEnvironment")) HitProp(collider);
}
