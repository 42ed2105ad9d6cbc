#pragma once
// An enemy as a shooting window sees it: the level declares it so that it never includes the
// enemies; every enemy implements it. A spot hands it out (IEnemySpot) once it holds an enemy.
#include "engine/core/Math.h"

class Player;

class IShootingTarget {
public:
    virtual ~IShootingTarget() = default;

    // Alive and with hit points left; false for good once it died.
    virtual bool IsAlive() const = 0;
    // Hit and not yet refreshed: it neither shoots nor misses, and its spot counts as out.
    virtual bool IsStaggered() const = 0;
    // It holds a gun that fires (the right hand's); a gunless enemy is never deadly.
    virtual bool HasGun() const = 0;

    // The hero it aims at; categories other than Default start tracking at once.
    virtual void SetPlayer(Player* hero) = 0;
    // The window that targets it starts (a boss shows its health bar the first time).
    virtual void Appear() = 0;
    // Clears the stagger (at the start and end of every window that targets it).
    virtual void Refresh() = 0;
    // Starts turning to the hero; only the first call acts.
    virtual void Track() = 0;
    // The window's order: the shot at the hero, or with `miss` a miss with no offset. Ignored
    // unless alive, not staggered, armed and not mind-controlled.
    virtual void Shoot(bool miss) = 0;
    // A warning miss along the barrel plus `offset` (it cannot hit the hero). Ignored unless alive,
    // not staggered and armed.
    virtual void Miss(const engine::Vector3& offset) = 0;
};
