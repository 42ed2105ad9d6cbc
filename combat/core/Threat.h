#pragma once
// Anything in a pattern that the hero's bullets can kill and the level counts: the human enemies,
// the drones and the hostages. A projectile damages a threat at most once, whatever number of its
// colliders it touches; a dead threat ignores every later hit.
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "level/modifiers/Hittable.h"

namespace engine {
class Collider;
class Rigidbody;
struct Collision;
}  // namespace engine
class IExplosion;
class PhysicsEnvironment;
class Projectile;

class Threat : public Hittable {
public:
    float lives = 1;      // hit points left
    float max_lives = 1;  // hit points at creation
    ENGINE_FIELDS(lives, max_lives)

    // Reactions, after the damage was taken (the threat sees its reduced lives).
    virtual void OnShot(Projectile& /*projectile*/, engine::Collider& /*collider*/, bool /*dd*/) {}
    virtual void OnExplosion(IExplosion& /*explosion*/) {}     // a killing explosion
    virtual void OnExplosionHit(IExplosion& /*explosion*/) {}  // a survived one
    // A heavy prop that kills on falling struck it (on every such collision, also after death).
    virtual void OnEnvHit(PhysicsEnvironment& /*prop*/, const engine::Collision& /*collision*/) {}
    virtual void Appear() { _appeared = true; }
    virtual void DealDamage(IExplosion& explosion) { lives -= GetDamage(explosion); }
    virtual void DealDamage(Projectile& projectile, engine::Collider& collider, bool dd) {
        lives -= GetDamage(projectile, collider, dd);
    }
    // The projectile's damage, twice on a double-damage roll.
    virtual float GetDamage(Projectile& projectile, engine::Collider& collider, bool dd);
    virtual float GetDamage(IExplosion& explosion);
    virtual void Kill() { alive = false; }

    bool IsAlive() const { return alive && lives > 0; }
    bool IsDone() const override { return !IsAlive(); }
    bool CanHit(const Projectile& projectile) const;
    void AddProjectileToAlreadyHit(Projectile& projectile);
    // The last projectile that damaged it, or none.
    Projectile* GetLastProjectile() const;
    void SetLives(float hp) { lives = max_lives = hp; }
    bool HasAppeared() const { return _appeared; }

    // Bullet damage: once per projectile, with one double-damage roll, then the reaction and, at 0
    // lives, the death. False when the threat was dead or the projectile had already hit it.
    bool Damage(Projectile& projectile, engine::Collider& collider);
    // Area damage (the already-hit list plays no part): a killing explosion, else a survived one.
    void Damage(IExplosion& explosion);

protected:
    // True on the first report of this pair of colliders: a prop resting on a body reports every
    // step, and its push is given once per contact.
    bool FirstEnvContact(const engine::Collision& collision);

    engine::Ref<engine::Rigidbody> _rb;  // the object's own body
    bool _appeared = false;
    bool alive = true;

private:
    std::vector<engine::Ref<Projectile>> projectilesThatHit;  // in order of the hit; gone ones read null
    std::vector<std::pair<engine::Ref<engine::Collider>, engine::Ref<engine::Collider>>> envContacts_;
};
