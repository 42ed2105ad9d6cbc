#include "combat/projectiles/RocketHitEffect.h"

#include "combat/core/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/GameResources.h"
#include "foundation/Sounds.h"
#include "level/modifiers/Hittable.h"

bool RocketHitEffect::OnHit() {
    if (GameResources* resources = GameResources::Instance())
        if (const auto& sounds = resources->sounds; sounds && sounds->explosionRocket) sounds->explosionRocket->Play();
    if (!effect) return true;
    const engine::Transform& t = GetTransform();
    const engine::Quaternion turn = glm::angleAxis(glm::radians(explosionAngle), glm::normalize(direction));
    engine::GameObject* made = engine::Instantiate(effect.get(), t.Position(), t.Rotation() * turn, nullptr);
    if (!made) return true;
    // An explosive in the blast goes off as if the projectile had struck it.
    // Its hit mark is cleared first, so the blast is reported as a hit of its own.
    if (Hittable* explosive = made->GetComponentInChildren<Hittable>(true))
        if (Projectile* projectile = GetComponentInParent<Projectile>()) {
            explosive->SetSendEvent(false);
            explosive->OnHit(*projectile);
        }
    return true;
}
