/*
 * Compares an enemy's state before and after the base class applies the hit, and splits only when
 * that hit turned it from living to dead. The new bullets take over this bullet's position, layer
 * and damage.
 */
#include "combat/projectiles/VioletProjectile.h"

#include "combat/enemies/HumanEnemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

void VioletProjectile::KillEnemy(engine::Collider& collider) {
    HumanEnemy* enemy = collider.GetComponentInParent<HumanEnemy>();
    _canBeActive = enemy && enemy->IsAlive();
    // The base hit may destroy the enemy, so it is held by a Ref; one that is already gone causes
    // no split.
    const engine::Ref<HumanEnemy> struck(enemy);
    Projectile::KillEnemy(collider);
    if (_canBeActive && struck.Get() && !struck.Get()->IsAlive()) Split();
}

void VioletProjectile::Split() {
    if (!splitProjectile) {
        engine::Log::Error("The violet bullet '", GetGameObject().Path(), "' has no splitProjectile; it cannot split");
        return;
    }
    const engine::Vector3 position = GetTransform().Position();
    const engine::Vector3 forward = GetTransform().Forward();
    const int layer = GetGameObject().Layer();
    for (int i = 1; i <= projectileMultiplier; ++i)
        for (const float sign : {-1.0f, 1.0f}) {
            engine::GameObject* made =
                engine::Instantiate(splitProjectile.get(), position, engine::Quaternions::Identity, nullptr);
            if (!made) continue;
            engine::Layers::SetRecursively(*made, layer);
            Projectile* split = made->GetComponent<Projectile>();
            if (!split) {
                engine::Destroy(made);
                continue;
            }
            // With a forward of (1, 0, 0) and 45 degrees, the first pair flies along (0.71, -0.71,
            // 0) and (0.71, 0.71, 0), the second along (0, -1, 0) and (0, 1, 0).
            const engine::Vector3 direction =
                glm::normalize(engine::Quaternions::Euler(0, 0, sign * splitAngle * float(i)) * forward);
            // This bullet serves as the barrel, and the new ones get no parent.
            split->Shoot(GetGameObject(), direction, nullptr, GetDamage());
        }
}
