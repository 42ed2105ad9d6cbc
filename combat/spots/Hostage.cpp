/*
 * Holds a captive's figure in its pose until something kills it, then leaves it to physics as a
 * ragdoll. SetVariant dresses the figure and prepares its bodies. The three hit handlers all go
 * through Kill, which switches the figure over, and only then push the bodies in their own way.
 * The inherited `alive` flag keeps the death from running twice.
 */
#include "combat/spots/Hostage.h"

#include "combat/core/GlobalEffects.h"
#include "combat/core/IExplosion.h"
#include "combat/core/PhysicsEnvironment.h"
#include "combat/core/Projectile.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Tweens.h"
#include "foundation/TransformExtensions.h"
#include "foundation/Utilities.h"

using engine::Rigidbody;
using engine::Vector3;

// Does nothing while the model is unset, so callers need no check of their own.
template <class Each> void Hostage::ForEachBody(Each&& each) {
    if (engine::Transform* model = _model.Get())
        for (Rigidbody* body : model->GetGameObject().GetComponentsInChildren<Rigidbody>(true)) each(*body);
}

void Hostage::Awake() {
    if (!_animator) _animator = GetComponent<engine::Animator>();
}

void Hostage::Start() {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("Hostage");
}

void Hostage::SetVariant(const ModelVariations::Variant& variant) {
    engine::Transform* model = _model.Get();
    if (model) {
        // The parts dressed like the body take the material, even when the variant has none (the
        // default white); skin and eyes keep theirs.
        const engine::MeshRenderer* body = meshRenderer.Get();
        for (engine::MeshRenderer* part : model->GetGameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
            if (!body || part->material == body->material) part->SetSharedMaterial(variant.mat);
        // The factor multiplies the scale the model has now: a second call with 1.2 would leave it
        // at 1.44 times its first size. A scale of 0 or less changes nothing.
        if (variant.scale > 0) model->SetLocalScale(model->LocalScale() * variant.scale);
        if (variant.hat) {
            engine::Transform* at = TransformExtensions::FindDeepChild(*model, "HatPoint");
            // A model without a "HatPoint" wears the hat on its head; with neither, no hat is
            // made.
            if (!at) at = TransformExtensions::FindDeepChild(*model, "Head");
            if (at) Utilities::CreateObject(variant.hat.get(), at, false, "Enemy");
        }
    }
    if (engine::MeshRenderer* body = meshRenderer.Get(); body && !variant.mesh.empty()) body->mesh = variant.mesh;
    ForEachBody([](Rigidbody& body) {
        body.isKinematic = false;
        body.useGravity = false;
    });
}

void Hostage::ToggleDialog(bool state) {
    if (!state) return;
    if (engine::GameObject* help = assets.Get())
        if (engine::Animator* animator = help->GetComponentInChildren<engine::Animator>(true)) animator->SetTrigger("Help");
}

void Hostage::OnShot(Projectile& projectile, engine::Collider& collider, bool) {
    if (!alive) return;
    // Kill zeroes the velocities and turns gravity on, so it has to come before the push below.
    Kill();
    const Vector3 forward = projectile.GetTransform().Forward();
    Rigidbody* hit = collider.attachedRigidbody();
    const bool head = hit && hit->GetGameObject().Name() == "Head";
    if (hit) {
        // A head shot pushes the head itself. A hit on another body pushes "Spine_2" instead, so
        // the torso carries the figure along. A collider without a rigidbody gets no push, but the
        // blood still appears.
        if (head) {
            hit->AddForce(forward * kShotImpulse, engine::ForceMode::Impulse);
        } else {
            ForEachBody([&](Rigidbody& body) {
                if (body.GetGameObject().Name() == "Spine_2") body.AddForce(forward * kShotImpulse, engine::ForceMode::Impulse);
            });
        }
    }
    GlobalEffects::SpawnBloodEffect(projectile.GetTransform().Position(), forward, head);
}

void Hostage::OnExplosion(IExplosion& explosion) {
    if (!alive) return;
    Kill();
    const Vector3 centre = explosion.ExplosionCentre();
    const float power = explosion.ExplosionPower(), radius = explosion.ExplosionRadius();
    ForEachBody([&](Rigidbody& body) { body.AddExplosionForce(power, centre, radius); });
}

void Hostage::OnEnvHit(PhysicsEnvironment& prop, const engine::Collision& collision) {
    // For a hostage already dead, Kill returns at once, yet the rest still runs, so a prop can
    // also push the ragdoll.
    Kill();
    if (!FirstEnvContact(collision)) return;
    // A prop without a rigidbody has no velocity to pass on, so its push is zero.
    const Vector3 push = collision.rigidbody ? collision.rigidbody->velocity() : Vector3(0);
    ForEachBody([&](Rigidbody& body) {
        if (body.GetGameObject().Name() == "Spine_2") body.AddForce(push, engine::ForceMode::Impulse);
    });
    engine::Collider* propCollider = collision.collider;
    if (!propCollider) return;
    const engine::Ref<engine::Collider> other(propCollider);
    const engine::Ref<Hostage> self(this);
    (void)prop;
    // The prop collides with the ragdoll for 0.2 seconds, and then the model's colliders ignore
    // it. The callback holds Refs and looks them up again, since the hostage or the prop may be
    // gone by then.
    engine::Tweens::DelayedCall(
        kIgnorePropDelay,
        [self, other] {
            Hostage* hostage = self.Get();
            engine::Collider* with = other.Get();
            engine::Transform* model = hostage ? hostage->_model.Get() : nullptr;
            if (!with || !model) return;
            for (engine::Collider* part : model->GetGameObject().GetComponentsInChildren<engine::Collider>(true))
                engine::Physics::IgnoreCollision(*part, *with);
        },
        true)
        .SetTarget(this);
}

void Hostage::Kill() {
    if (!alive) return;
    // The animator stops first, so that the captive pose no longer drives the figure when the
    // bodies start to fall.
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
    ForEachBody([](Rigidbody& body) {
        body.isKinematic = false;
        body.useGravity = true;
        body.SetVelocity(Vector3(0));
    });
    Threat::Kill();
    // Raised after Threat::Kill, so listeners find the base class's part of the death already
    // done.
    OnHostageKilled.Invoke(this);
    if (hostageDeathVoice) hostageDeathVoice->Play();
    if (engine::GameObject* help = assets.Get()) help->SetActive(false);
}
