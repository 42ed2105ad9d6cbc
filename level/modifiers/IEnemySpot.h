#pragma once
// A spot of a pattern that holds an enemy, as the level addresses it (the boss fight's set-up).
// The level declares it so that it never includes the enemies; the enemy spots implement it.
class IEnemySpot {
public:
    virtual ~IEnemySpot() = default;
    // Gives the spot's enemy `lives` hit points; false when the spot holds no enemy.
    virtual bool SetEnemyLives(int lives) = 0;
};
