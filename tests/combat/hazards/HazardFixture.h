#pragma once
// The enemy fixture with bullets handed over from far away (so they touch nothing by themselves)
// and a count of root objects by name.
#include <string_view>

#include "combat/enemies/EnemyFixture.h"

class HazardFixture : public EnemyFixture {
protected:
    Projectile& FarBullet(float damage = 1) {
        Projectile& p = Bullet(damage);
        p.GetTransform().SetPosition({0, -500, 0});
        return p;
    }
    static int CountNamed(std::string_view name) {
        int n = 0;
        for (engine::GameObject* o : engine::SceneManager::ActiveScene().RootObjects()) n += o->Name() == name;
        return n;
    }
};
