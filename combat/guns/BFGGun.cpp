/*
 * A struck human enemy goes on a list here and is released at a later checkpoint event. OnShoot
 * gives the bullet's BFGBulletKill a link to this gun; on impact that component looks up the
 * Threat it touched and passes it to OnKill, which appends to `kills`. OnCheckpoint, subscribed
 * between OnEnable and OnDisable, schedules one delayed Spawn per entry and then empties the list.
 */
#include "combat/guns/BFGGun.h"

#include "combat/core/Projectile.h"
#include "combat/enemies/HumanEnemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/time/Tweens.h"
#include "level/modifiers/ISpawner.h"

void BFGGun::OnEnable() {
    checkpointSubscription_ = onSpawnableReached.Subscribe([this](ISpawner* spawner) { OnCheckpoint(spawner); });
}

void BFGGun::OnDisable() { checkpointSubscription_ = {}; }

void BFGGun::OnShoot(Projectile& projectile) {
    if (BFGBulletKill* kill = projectile.GetComponentInChildren<BFGBulletKill>(true)) kill->Init(this);
}

void BFGGun::OnKill(Threat& threat) {
    // Drones and hostages are not taken.
    if (auto* enemy = dynamic_cast<HumanEnemy*>(&threat)) kills.emplace_back(enemy);
}

void BFGGun::OnCheckpoint(ISpawner* spawner) {
    engine::Transform* at = spawner ? spawner->GetSpawnPosition() : nullptr;
    if (!at || kills.empty()) return;
    engine::Vector3 portal = at->Position();
    if (teleport)
        if (engine::GameObject* made = engine::Instantiate(teleport.get(), portal, engine::Quaternions::Identity, nullptr)) {
            portal = made->GetTransform().Position();
            engine::Destroy(made, kPortalLife);
        }
    int i = 0;
    for (const engine::Ref<HumanEnemy>& enemy : kills) {
        // A dead reference still uses up its index, so the others keep their slots: with
        // delayBetween 0.1, entry 3 leaves at 0.3 s even when entry 1 is gone.
        if (HumanEnemy* e = enemy.Get()) Spawn(i, *e, portal);
        ++i;
    }
    kills.clear();
}

void BFGGun::Spawn(int index, HumanEnemy& enemy, const engine::Vector3& position) {
    // The call runs later, when the enemy or the gun may no longer exist, so it captures
    // references and checks both.
    const engine::Ref<HumanEnemy> ref(&enemy);
    const engine::Ref<BFGGun> self(this);
    engine::Tweens::DelayedCall(delayBetween * float(index), [ref, self, position] {
        HumanEnemy* e = ref.Get();
        BFGGun* gun = self.Get();
        if (!e || !gun) return;
        for (engine::Rigidbody* body : e->GetGameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
            // Old motion and offset are cleared before the impulse, so the throw starts from rest.
            body->SetVelocity({0, 0, 0});
            body->GetTransform().SetLocalPosition({0, 0, 0});
            body->AddForce(gun->force, engine::ForceMode::Impulse);
        }
        e->RestoreColor(gun->colorRestoreTime);
        if (engine::MeshRenderer* body = e->GetMeshRenderer()) body->SetEnabled(true);
        e->GetTransform().SetPosition(position);
        if (gun->bfgThowOut) gun->bfgThowOut->Play();
    }, true);
}

bool BFGBulletKill::Kill(engine::Collider& other, Projectile& /*projectile*/) {
    if (BFGGun* gun = _gun.Get())
        if (Threat* threat = other.GetComponentInParent<Threat>()) gun->OnKill(*threat);
    if (bfgKill) bfgKill->Play();
    return true;
}
