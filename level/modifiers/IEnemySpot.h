#pragma once
// A spot of a pattern that holds an enemy, as the level addresses it: the shooting windows' targets
// and the boss fight's set-up. The level declares it so that it never includes the enemies; the
// enemy spots implement it. Every call is safe on a spot that received no enemy (it does nothing
// and answers false or null). Main thread only.
#include <random>

#include "engine/core/Math.h"

class IShootingTarget;
class Player;
class Threat;

class IEnemySpot {
public:
    virtual ~IEnemySpot() = default;
    // The level build gives the spot its enemy, drawing its look from the level's generator (at
    // most one value; none for a predefined variant). A spot that holds an enemy already keeps it.
    virtual void Create(std::mt19937& generator) = 0;
    // Gives the spot's enemy `lives` hit points; false when the spot holds no enemy.
    virtual bool SetEnemyLives(int lives) = 0;

    // The enemy exists, is alive, is not staggered, and the spot has not been deactivated.
    virtual bool IsActive() = 0;
    // The enemy exists and carries a gun (a drone has none in this sense).
    virtual bool IsDeadly() = 0;
    // The created enemy as the window drives it (refresh, track, miss); null when there is none.
    virtual IShootingTarget* GetTarget() = 0;
    // The same enemy as the threat the hero loses to; null when there is none.
    virtual Threat* GetThreat() = 0;

    // The window starts: the enemy shows itself and gets the hero.
    virtual void Appear() = 0;
    virtual void SetPlayer(Player* player) = 0;
    // Fires at the hero (or misses on purpose) when the spot is active.
    virtual void Shoot(bool miss) = 0;
    // The hero entered the spot's pattern: a mover that does not start by itself starts now.
    virtual void OnPlayerEntersPattern() = 0;
    // Hidden when the run starts past the spot's window.
    virtual void HideSpot() = 0;
};
