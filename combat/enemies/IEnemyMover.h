#pragma once
// What carries an enemy along a path (the movers of combat/movers/), on the enemy spot's object: it
// plays the enemy's spotting of the hero in place of the enemy's own pose, and starts when the
// hero enters the pattern.
class Enemy;

class IEnemyMover {
public:
    virtual ~IEnemyMover() = default;
    virtual void Spot(Enemy& enemy) = 0;
    virtual void OnPlayerEnters() = 0;
};
