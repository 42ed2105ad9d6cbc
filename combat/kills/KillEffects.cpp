/*
 * Plays what is seen around a death: an enemy greys, sheds ash and vanishes, an enemy touching a
 * cone dies and is held there, a destroyed object leaves a prefab behind, and blood is removed
 * when the config turns it off. The classes share no state, and each acts on its own callback.
 */
#include "combat/kills/KillEffects.h"

#include "combat/enemies/HumanEnemy.h"
#include "combat/hazards/MaterialTween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/time/Tweens.h"
#include "foundation/VorlixKit.h"

void ThanosKillEffect::PlayKill(HumanEnemy& enemy) {
    // Loaded on each call (the resources keep it); a static copy would outlive the engine.
    const std::shared_ptr<engine::Template> ash = engine::Resources::Load<engine::Template>(kAshPath);
    // The bodies no longer fall or turn, so the enemy floats while it turns grey.
    for (engine::Rigidbody* body : enemy.GetGameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
        body->SetFreezeRotation(true);
        body->useGravity = false;
    }
    if (engine::MeshRenderer* mesh = enemy.GetMeshRenderer()) {
        TweenMaterialColor(*mesh, engine::Color(0.2f), kGreyTime).SetEase(engine::Ease::Linear);
        // The delayed call runs when the mesh may already be gone, so it holds a Ref and not the
        // raw pointer.
        const engine::Ref<engine::MeshRenderer> target(mesh);
        engine::Tweens::DelayedCall(disappearDelay, [target] {
            if (engine::MeshRenderer* r = target.Get()) r->SetEnabled(false);
        }).SetTarget(mesh);
    }
    if (ash)
        if (engine::Transform* at = enemy.GetBone(bone)) engine::Instantiate(ash.get(), at);
}

void ConeKill::OnTriggerEnter(engine::Collider& other) {
    HumanEnemy* enemy = other.GetComponentInParent<HumanEnemy>();
    // Several colliders of one enemy can enter in turn; the alive check lets the first one kill it
    // and ignores the rest.
    if (!enemy || !enemy->IsAlive() || enemy->type != EnemyCategory::Default) return;
    enemy->Die();
    // Kinematic bodies do not react to forces or gravity, so the dead enemy stays where it met the
    // cone.
    for (engine::Rigidbody* body : enemy->GetGameObject().GetComponentsInChildren<engine::Rigidbody>(true))
        body->isKinematic = true;
    if (killEffect)
        if (engine::Transform* bone = enemy->GetBone(1))
            engine::Instantiate(killEffect.get(), bone->Position(), engine::Quaternion(1, 0, 0, 0), nullptr);
}

void CreateOnKill::Awake() {
    // Quitting destroys objects as well; the flag keeps OnDestroy from creating new ones during
    // shutdown.
    quit_ = engine::Engine::Instance().OnQuit.Subscribe([this] { _isQuitting = true; });
}

void CreateOnKill::OnDestroy() {
    if (_isQuitting || !prefab) return;
    const engine::Transform& t = GetTransform();
    // Made without a parent, so the copy does not go down with the object being destroyed; it is
    // removed kLife later.
    if (engine::GameObject* made = engine::Instantiate(prefab.get(), t.Position(), t.Rotation(), nullptr))
        engine::Destroy(made, kLife);
}

void BloodParticle::Start() {
    if (VorlixKit::gameConfig().blood_enabled == 0) engine::Destroy(&GetGameObject());
}
