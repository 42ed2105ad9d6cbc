#pragma once
// Stand-in for the threats' enemy, to be replaced by the combat code: the category every enemy
// carries, its last hitting projectile and the kill event the game controller hears. Raised
// once per enemy at its death.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "foundation/EnemyCategory.h"

class Projectile;

class Enemy : public engine::Component {
public:
    static inline engine::Event<Enemy*> OnEnemyKilled;

    EnemyCategory type = EnemyCategory::Default;

    // The last projectile that hit it; none until projectiles exist.
    virtual Projectile* GetLastProjectile() const { return nullptr; }
};
