#pragma once
// A physical prop of the dressing that bullets push, and bounce off when `ricochet` is set. When
// it starts it moves its whole object to the layer "PhysicsEnvironment" (the aim line and the
// bullets find it there), then runs the dressing object's own start.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/physics/PhysicsTypes.h"
#include "level/dressing/EnvironmentObject.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine
class Projectile;
class SoundEffect;

class PhysicsEnvironment : public EnvironmentObject, public engine::CollisionCallbacks {
public:
    bool ricochet = false;      // bullets bounce off it
    bool isHeavyTrap = false;   // marks a heavy prop; play does not consult it
    bool canKillOnFall = false; // it hurts enemies it falls on
    std::shared_ptr<SoundEffect> reflectSound;           // a bullet bounced off it
    std::shared_ptr<SoundEffect> heavyTrapCollide;       // it struck the ground or a wall
    std::shared_ptr<SoundEffect> heavyTrapCollideEnemy;  // it fell on an enemy
    ENGINE_FIELDS_BASE(EnvironmentObject, ricochet, isHeavyTrap, canKillOnFall, reflectSound, heavyTrapCollide,
                       heavyTrapCollideEnemy)

    // A contact sounds only above this relative speed (units per second).
    static constexpr float kSoundSpeed = 4;

    // The ray that finds the surface a bouncing bullet meets starts this far behind it.
    static constexpr float kReflectBack = 2;
    static constexpr float kReflectRay = 5;

    void Start() override;
    // A bullet struck the prop: it bounces off (keeping its speed) when `ricochet` is set, and the
    // prop is pushed by the bullet's velocity at the struck point.
    void OnProjectileHit(Projectile& projectile, engine::Collider& collider);
    // A solid contact: with canKillOnFall, an enemy it meets is hit by the prop (Threat::OnEnvHit).
    void OnCollisionEnter(const engine::Collision& collision) override;
    engine::Rigidbody* Body() const { return _rb.Get(); }

private:
    engine::Ref<engine::Rigidbody> _rb;
};
