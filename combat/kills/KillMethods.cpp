/*
 * Applies a bullet's extra effects to whatever it struck. Each Kill searches upward from the hit
 * collider for the victim, or for a body under it, and returns false when its own conditions are
 * not met. Several of them test IsAlive, so the damage of the hit must be settled before they run.
 * Effects that play out later are handed to tweens and delayed calls, which hold an engine::Ref
 * and check it, because the victim can be destroyed in the meantime. Impaling and bursting are
 * linked: one leaves bullets in the body, the other finds and releases them.
 */
#include "combat/kills/KillMethods.h"

#include "combat/core/Projectile.h"
#include "combat/enemies/HumanEnemy.h"
#include "combat/hazards/Explosive.h"
#include "combat/hazards/MaterialTween.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/Tweens.h"
#include "foundation/GameResources.h"
#include "foundation/Sounds.h"
#include "foundation/Utilities.h"
#include "foundation/VorlixKit.h"

namespace {

constexpr float kTrailShrink = Projectile::kTrailShrink;

// The first body named "Spine_2" under the threat of `other`, or none.
engine::Rigidbody* SpineOf(const engine::Collider& other) {
    // The search climbs to the Threat first and only then goes down, so a hit on an arm or a leg
    // still finds the spine.
    const Threat* threat = other.GetComponentInParent<Threat>();
    if (!threat) return nullptr;
    for (engine::Rigidbody* body : threat->GetGameObject().GetComponentsInChildren<engine::Rigidbody>(true))
        if (body->GetGameObject().Name() == "Spine_2") return body;
    return nullptr;
}

// Trails below `root` stop emitting, shrink away after `delay` and are removed.
void FadeTrails(engine::Transform& root, float delay) {
    for (engine::TrailRenderer* trail : root.GetGameObject().GetComponentsInChildren<engine::TrailRenderer>(true)) {
        trail->emitting = false;
        // The tween outlives this call, so it holds a Ref and does nothing once the trail is gone.
        const engine::Ref<engine::TrailRenderer> ref(trail);
        engine::Tweens::FromTo(
            [ref](float w) {
                if (engine::TrailRenderer* r = ref.Get()) r->startWidth = r->endWidth = w;
            },
            trail->startWidth, 0.0f, kTrailShrink)
            .SetDelay(delay)
            .SetTarget(trail);
        // Shrinking starts after `delay` and lasts kTrailShrink, so this removal falls at its end.
        // The whole object goes, along with anything else that sits on it.
        engine::Destroy(&trail->GetGameObject(), delay + kTrailShrink);
    }
}

void StopBody(Projectile& projectile) {
    if (engine::Rigidbody* body = projectile.GetRigidBody()) body->SetVelocity({0, 0, 0});
}

bool BloodOn() { return VorlixKit::gameConfig().blood_enabled != 0; }

}  // namespace

// ---- impale ----

bool ImpaleKill::Kill(engine::Collider& other, Projectile& projectile) {
    // A bullet not marked for impaling is left untouched, before anything is stopped or removed.
    if (!projectile.impale) return false;
    StopBody(projectile);
    engine::Rigidbody* hitBody = other.attachedRigidbody();
    engine::Transform* holder = nullptr;
    // A head hit holds the bullet on the struck collider itself. A hit elsewhere uses the spine,
    // whichever limb was struck.
    if (hitBody && hitBody->GetGameObject().Name() == "Head")
        holder = &other.GetTransform();
    else if (engine::Rigidbody* spine = SpineOf(other))
        holder = &spine->GetTransform();
    // Passing true keeps the bullet's place in the world while it changes parent. With neither
    // head nor spine it stays unparented where it stopped.
    if (holder) GetTransform().SetParent(holder, true);
    FadeTrails(GetTransform(), projectile.trailDisappearDelay);
    // The model stays as a prop: the bullet's own parts go.
    if (engine::Rigidbody* body = projectile.GetRigidBody()) engine::Destroy(body);
    // Just the component goes, not its object. This ImpaleKill stays on the model and is the mark
    // DropImpaled searches for later.
    engine::Destroy(&projectile);
    return true;
}

// ---- shrapnel ----

bool ShrapnelKill::Kill(engine::Collider& other, Projectile& projectile) {
    if (!shrapnel) return false;
    engine::GameObject* made = engine::Instantiate(shrapnel.get(), GetTransform().Position(),
                                                   projectile.GetTransform().Rotation(), nullptr);
    // A template without a Projectile cannot be shot, so the method reports false.
    Projectile* fragment = made ? made->GetComponent<Projectile>() : nullptr;
    if (!fragment) return false;
    // Must come before Shoot: the fragment starts at the struck threat, and this entry is what
    // lets it fly on through.
    if (Threat* threat = other.GetComponentInParent<Threat>()) threat->AddProjectileToAlreadyHit(*fragment);
    fragment->Shoot(projectile.GetGameObject(), projectile.GetTransform().Forward(), projectile.GetParent(),
                    projectile.GetDamage());
    return true;
}

// ---- explosive and implode ----

void ExplosiveKill::Explode(Projectile& projectile) {
    if (explosion) {
        // Normalizing a zero vector would divide by zero, so an unset direction falls back to Z.
        // With the defaults, (0, 0, 0) and 90, the effect gets a quarter turn about Z. The turn is
        // multiplied on the right, so the axis is in the bullet's own space.
        const engine::Vector3 axis = glm::length(direction) > 0 ? glm::normalize(direction) : engine::Vector3(0, 0, 1);
        const engine::Quaternion turn = glm::angleAxis(glm::radians(explosionAngle), axis);
        engine::Instantiate(explosion.get(), GetTransform().Position(), projectile.GetTransform().Rotation() * turn,
                            nullptr);
    }
    if (GameResources* resources = GameResources::Instance())
        if (const auto& sounds = resources->sounds; sounds && sounds->explosionRocket) sounds->explosionRocket->Play();
}

bool ExplosiveKill::Kill(engine::Collider& other, Projectile& projectile) {
    // There is no test for life here: any threat with a spine gets the push. Without a spine the
    // effect, the sound and the bullet's removal still happen.
    Explode(projectile);
    StopBody(projectile);
    if (engine::Rigidbody* spine = SpineOf(other))
        spine->AddExplosionForce(power, projectile.GetTransform().Position(), radius, up);
    FadeTrails(projectile.GetTransform(), projectile.trailDisappearDelay);
    projectile.GetGameObject().SetActive(false);
    engine::Destroy(&projectile.GetGameObject());
    return true;
}

bool ImplodeKill::Kill(engine::Collider& other, Projectile& projectile) {
    HumanEnemy* enemy = other.GetComponentInParent<HumanEnemy>();
    // Anything that is not a human enemy gets the full explosion, push and bullet removal
    // included. A human gets the effect, and the pull only if dead.
    if (!enemy) return ExplosiveKill::Kill(other, projectile);
    Explode(projectile);
    if (!enemy->IsAlive()) Implosion::Pull(*enemy, GetTransform().Position());
    return true;
}

// ---- burst ----

void SpawnParticlesKill::DropImpaled(HumanEnemy& enemy) {
    for (ImpaleKill* stuck : enemy.GetGameObject().GetComponentsInChildren<ImpaleKill>(true)) {
        engine::GameObject& bullet = stuck->GetGameObject();
        // ImpaleKill::Kill removed the bullet's body, and without a new one the detached model
        // would hang in the air.
        if (!bullet.GetComponent<engine::Rigidbody>()) bullet.AddComponent<engine::Rigidbody>();
        bullet.GetTransform().SetParent(nullptr, true);
        for (engine::Collider* c : bullet.GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(true);
        Utilities::SetLayer(bullet, "Gun");
    }
}

bool SpawnParticlesKill::Kill(engine::Collider& other, Projectile& /*projectile*/) {
    HumanEnemy* enemy = other.GetComponentInParent<HumanEnemy>();
    // A living enemy is refused only while it has lives left: alive with lives 1 returns false,
    // alive with lives 0 goes on.
    if (!enemy || (enemy->IsAlive() && enemy->lives > 0)) return false;
    const engine::Ref<HumanEnemy> ref(enemy);
    // With doNotHideWithoutBlood set and blood off, the body stays visible. Both sounds and the
    // release of stuck bullets are skipped too, as they belong to this branch.
    if (removeMesh && (!doNotHideWithoutBlood || BloodOn())) {
        if (bfgParticlesSound) bfgParticlesSound->Play();
        // Copied to locals so that the delayed call does not read this component, which may be
        // gone with its bullet after removeDelay.
        const std::shared_ptr<SoundEffect> boom = bloodExplode;
        const bool unhook = unhokProjectile;
        engine::Tweens::DelayedCall(removeDelay, [ref, boom, unhook] {
            HumanEnemy* e = ref.Get();
            if (!e) return;
            if (boom) boom->Play();
            if (unhook) DropImpaled(*e);
            if (engine::MeshRenderer* mesh = e->GetMeshRenderer()) mesh->SetEnabled(false);
        }).SetTarget(enemy);
    }
    // Entry i goes on bone i as its child and so follows the ragdoll. An empty entry or a missing
    // bone skips just that index.
    for (int i = 0; i < int(spawnParticles.size()); ++i)
        if (engine::Transform* bone = enemy->GetBone(i); bone && spawnParticles[i])
            engine::Instantiate(spawnParticles[i].get(), bone);
    if (freeze)
        engine::Tweens::DelayedCall(
            freezeDelay,
            [ref] {
                if (HumanEnemy* e = ref.Get())
                    for (engine::Rigidbody* body : e->GetGameObject().GetComponentsInChildren<engine::Rigidbody>(true))
                        body->SetFreezeRotation(true);
            },
            true)
            .SetTarget(enemy);
    // Yoyo reverses every second pass: a repeatCount of 1 ends on `color`, 2 goes there and back.
    if (changeColor)
        if (engine::MeshRenderer* mesh = enemy->GetMeshRenderer())
            TweenMaterialColor(*mesh, color, colorChangeTime).SetEase(easing).SetLoops(repeatCount, engine::LoopType::Yoyo);
    return true;
}

// ---- timed pushes ----

bool ForceKill::Kill(engine::Collider& other, Projectile& /*projectile*/) {
    HumanEnemy* enemy = other.GetComponentInParent<HumanEnemy>();
    if (!enemy || enemy->IsAlive()) return false;
    AddForce(*enemy);
    return true;
}

// Builds one looping sequence for the whole body, with a callback per pushed bone at its
// timeOffset. Force entries and the multiplier are copied into the callbacks, so later pushes do
// not depend on this component.
void ForceKill::AddForce(HumanEnemy& enemy) {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    const float multiplier = extraMultiplier;
    auto push = [&sequence, multiplier](engine::Rigidbody& body, const Force& entry) {
        const engine::Ref<engine::Rigidbody> ref(&body);
        // The random value is drawn inside the callback, so each loop gets a new force. One value
        // serves all three axes, which keeps the force on the line between the ends: from (0, 0,
        // 0) to (0, 10, 0), a draw of 0.3 and a multiplier of 2 give (0, 6, 0).
        sequence.InsertCallback(entry.timeOffset, [ref, entry, multiplier] {
            if (engine::Rigidbody* b = ref.Get())
                b->AddForce((entry.from + (entry.to - entry.from) * engine::Random::Value()) * multiplier, entry.mode);
        });
    };
    const auto& bones = enemy.GetBoneList();
    for (int i = 0; i < int(bones.size()); ++i) {
        engine::Transform* bone = bones[i].Get();
        engine::Rigidbody* body = bone ? bone->GetGameObject().GetComponent<engine::Rigidbody>() : nullptr;
        if (!body) continue;
        // Bones without a body were skipped above but still count in the index. With three entries
        // in forceOnBones, bones 0 to 2 can be pushed and the rest are left alone.
        if (fullyRandom)
            push(*body, force);
        else if (i < int(forceOnBones.size()))
            push(*body, forceOnBones[i]);
    }
    sequence.SetLoops(impulses, engine::LoopType::Restart);
    sequence.SetTarget(&enemy);
}

// ---- animation ----

bool PlayAnimKill::Kill(engine::Collider& other, Projectile& projectile) {
    const Threat* threat = other.GetComponentInParent<Threat>();
    if (!threat || threat->IsAlive() || trigger.empty()) return false;
    // The animator is looked for on the bullet, not on the victim; the victim only has to be dead.
    engine::Animator* animator = projectile.GetComponentInChildren<engine::Animator>();
    if (!animator) return false;
    animator->SetTrigger(trigger);
    return true;
}
