/*
 * Takes hit points for bullets and explosions and turns the result into reactions and death. Both
 * Damage overloads turn away the dead, subtract through DealDamage, then react and call Kill at 0
 * lives or below. Bullets also pass a list of earlier hits.
 */
#include "combat/core/Threat.h"

#include <algorithm>

#include "combat/core/IExplosion.h"
#include "combat/core/Projectile.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "foundation/Var.h"
#include "foundation/records/RoomBonus.h"

float Threat::GetDamage(Projectile& projectile, engine::Collider& /*collider*/, bool dd) {
    return projectile.GetDamage() * (dd ? 2.0f : 1.0f);
}

float Threat::GetDamage(IExplosion& explosion) { return float(explosion.ExplosionDamage()); }

bool Threat::CanHit(const Projectile& projectile) const {
    return std::ranges::none_of(projectilesThatHit,
                                [&](const engine::Ref<Projectile>& p) { return p.Get() == &projectile; });
}

void Threat::AddProjectileToAlreadyHit(Projectile& projectile) { projectilesThatHit.emplace_back(&projectile); }

Projectile* Threat::GetLastProjectile() const {
    return projectilesThatHit.empty() ? nullptr : projectilesThatHit.back().Get();
}

bool Threat::Damage(Projectile& projectile, engine::Collider& collider) {
    if (!IsAlive() || !CanHit(projectile)) return false;
    // Recorded before the damage, so GetLastProjectile already names this bullet inside OnShot.
    AddProjectileToAlreadyHit(projectile);
    // Double damage comes from the base's bonuses; a scene without a base rolls none.
    const bool dd = IRoomBonuses::Current() && Var::RollDD();
    DealDamage(projectile, collider, dd);
    // On a fatal hit IsAlive is already false here, because lives are spent, although Kill has yet
    // to run.
    OnShot(projectile, collider, dd);
    if (lives <= 0) Kill();
    return true;
}

void Threat::Damage(IExplosion& explosion) {
    if (!IsAlive()) return;
    DealDamage(explosion);
    if (lives <= 0) {
        OnExplosion(explosion);
        Kill();
    } else {
        OnExplosionHit(explosion);
    }
}

bool Threat::FirstEnvContact(const engine::Collision& collision) {
    // Compares both colliders, so the same prop touching another part of the body counts as new.
    // Pairs stay listed, so a renewed touch of the same two does not.
    const bool seen = std::ranges::any_of(envContacts_, [&](const auto& pair) {
        return pair.first.Get() == collision.thisCollider && pair.second.Get() == collision.collider;
    });
    if (!seen) envContacts_.emplace_back(collision.thisCollider, collision.collider);
    return !seen;
}
