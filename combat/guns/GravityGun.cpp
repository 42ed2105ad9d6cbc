/*
 * One randomly drawn index decides both the object shown and the projectile fired. Init draws the
 * first; LaunchBullet runs the base launch and then draws again, so CreateBullet has to read the
 * index before that.
 */
#include "combat/guns/GravityGun.h"

#include "combat/core/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/platform/Random.h"
#include "engine/time/TransformTweens.h"

void GravityGun::Init() {
    Gun::Init();
    UpdateProjectile();
}

void GravityGun::UpdateProjectile() {
    engine::Transform* holder = projectileHolder.Get();
    // Walked from last to first, so removing a child cannot shift an index still to be visited.
    if (holder)
        for (int i = holder->ChildCount() - 1; i >= 0; --i) engine::Destroy(&holder->GetChild(i)->GetGameObject());
    if (options.empty()) return;
    // Drawn before the holder is checked, so a gun without a holder still varies what it fires.
    projectileIndex = engine::Random::Range(0, int(options.size()));
    const Option& option = options[std::size_t(projectileIndex)];
    if (!holder || !option.obj) return;
    engine::GameObject* shown = engine::Instantiate(option.obj.get(), holder);
    if (!shown) return;
    engine::Transform& t = shown->GetTransform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({0, 0, 0});
    engine::TransformTweens::Scale(t, option.scaleTo, appearAnimTime).SetTarget(&t);
}

Projectile* GravityGun::CreateBullet(std::string_view layer, int /*barrel*/) {
    if (options.empty()) {
        engine::Log::Error("The gravity gun '", GetGameObject().Path(), "' has no options; add one with a projectile");
        return nullptr;
    }
    // The modulo keeps the index in range if the list has shrunk since the draw: index 4 with
    // three options reads option 1.
    const Option& option = options[std::size_t(projectileIndex) % options.size()];
    if (!option.projectile) return nullptr;
    return CreateProjectile(*option.projectile, layer);
}

void GravityGun::LaunchBullet(Projectile& projectile, engine::GameObject& barrel, const engine::Vector3& direction) {
    Gun::LaunchBullet(projectile, barrel, direction);
    UpdateProjectile();
}
