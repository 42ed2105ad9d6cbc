#pragma once
// A gun that throws objects it shows in a holder: each throw fires the option in hand and shows
// the next one, picked at random, growing from nothing over `appearAnimTime` (scaled).
#include <memory>
#include <vector>

#include "combat/core/Gun.h"
#include "engine/data/FieldList.h"

class GravityGun : public Gun {
public:
    struct Option {
        TemplatePtr obj;         // shown in the holder
        TemplatePtr projectile;  // fired
        float scaleTo = 1;       // the size the shown object grows to
        ENGINE_FIELDS(obj, projectile, scaleTo)
    };

    std::vector<Option> options;
    engine::Ref<engine::Transform> projectileHolder;
    float appearAnimTime = 0.2f;
    ENGINE_FIELDS_BASE(Gun, options, projectileHolder, appearAnimTime)

    void Init() override;
    Projectile* CreateBullet(std::string_view layer, int barrel) override;
    void LaunchBullet(Projectile& projectile, engine::GameObject& barrel, const engine::Vector3& direction) override;
    // Clears the holder and shows a randomly drawn option in it.
    void UpdateProjectile();
    int ProjectileIndex() const { return projectileIndex; }

private:
    int projectileIndex = 0;  // the option in hand
};
