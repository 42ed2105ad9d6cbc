/*
 * Launches the shot through the base class first, then spawns the cone from the bullet's resulting
 * position and rotation and schedules its removal. Without a cone it is a plain shot.
 */
#include "combat/projectiles/GreenProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

void GreenProjectile::Shoot(engine::GameObject& barrel, const engine::Vector3& direction, engine::GameObject* parent,
                            float damage) {
    Projectile::Shoot(barrel, direction, parent, damage);
    if (!cone) return;
    if (engine::GameObject* made =
            engine::Instantiate(cone.get(), GetTransform().Position(), GetTransform().Rotation(), nullptr))
        engine::Destroy(made, kConeLife);
}
