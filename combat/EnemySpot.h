#pragma once
// Stands in for the enemy spots until the combat code lands: the spot's enemy, which the stand-in
// takes as the first Threat below the spot when none is set (the real spot creates it).
#include "combat/Threat.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "level/modifiers/IEnemySpot.h"

class EnemySpot : public engine::Component, public IEnemySpot {
public:
    engine::Ref<Threat> _enemy;  // same pattern as the spot
    ENGINE_FIELDS(_enemy)

    Threat* GetEnemy() {
        if (!_enemy.Get()) _enemy = GetGameObject().GetComponentInChildren<Threat>(true);
        return _enemy.Get();
    }
    bool SetEnemyLives(int lives) override {
        Threat* enemy = GetEnemy();
        if (enemy) enemy->SetLives(lives);
        return enemy != nullptr;
    }
};
