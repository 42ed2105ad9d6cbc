/*
 * Fires itself through the base class, then creates the guiding bullet at its own position, gives
 * it its own layer and launches it with the same arguments. Without a template only the straight
 * bullet flies.
 */
#include "combat/projectiles/YellowProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

void YellowProjectile::Shoot(engine::GameObject& barrel, const engine::Vector3& direction, engine::GameObject* parent,
                             float damage) {
    Projectile::Shoot(barrel, direction, parent, damage);
    if (!guidingBullet) return;
    engine::GameObject* made =
        engine::Instantiate(guidingBullet.get(), GetTransform().Position(), engine::Quaternions::Identity, nullptr);
    if (!made) return;
    engine::Layers::SetRecursively(*made, GetGameObject().Layer());
    if (Projectile* homing = made->GetComponent<Projectile>()) {
        homing->Shoot(barrel, direction, parent, damage);
        return;
    }
    // An object without a Projectile could not be launched, so it is removed rather than left in
    // the scene.
    engine::Log::Error("The guiding bullet of '", GetGameObject().Path(), "' carries no Projectile");
    engine::Destroy(made);
}
