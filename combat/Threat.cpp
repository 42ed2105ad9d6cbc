/*
 * Takes a projectile's damage off the threat's lives once per projectile, however many of the
 * threat's colliders it touches.
 */
#include "combat/Threat.h"

#include <algorithm>
#include <cmath>

#include "combat/Projectile.h"

bool Threat::Damage(Projectile& projectile, engine::Collider& /*collider*/) {
    if (IsDone()) return false;
    // Refs to destroyed projectiles go first, so the list does not grow with every bullet ever
    // taken.
    std::erase_if(hitBy_, [](const engine::Ref<Projectile>& p) { return !p.Get(); });
    if (std::ranges::any_of(hitBy_, [&](const engine::Ref<Projectile>& p) { return p.Get() == &projectile; }))
        return false;
    hitBy_.emplace_back(&projectile);
    // Rounded down and not below zero: a damage of 2.7 takes 2 lives, and 0.5 takes none but still
    // counts as this projectile's one hit.
    lives -= std::max(0, int(std::floor(projectile.GetDamage())));
    return true;
}
