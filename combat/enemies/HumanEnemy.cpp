// The human enemy's life: hits, reactions, death and the dead body. The armed side is in
// HumanEnemyAim.cpp.
#include "combat/enemies/HumanEnemy.h"

#include <algorithm>

#include "combat/core/GlobalEffects.h"
#include "combat/core/Gun.h"
#include "combat/core/IExplosion.h"
#include "combat/core/PhysicsEnvironment.h"
#include "combat/core/Projectile.h"
#include "combat/enemies/DroppableItem.h"
#include "combat/enemies/KillEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Tweens.h"
#include "foundation/Tracker.h"
#include "foundation/TransformExtensions.h"
#include "foundation/Utilities.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "level/dressing/BlobShadow.h"
#include "level/hero/Player.h"
#include "screens/UIController.h"
#include "screens/header/UIBossHealth.h"

using engine::Vector3;

namespace {

constexpr Vector3 kUp{0, 1, 0};
// "#22223F", the outline of the head-shot text.
constexpr engine::Color kHeadshotOutline{0x22 / 255.0f, 0x22 / 255.0f, 0x3F / 255.0f, 1};

// Null when there is no UI controller yet or the header is of another type, so each caller tests
// the result before using it.
UIBossHealth* BossBar() {
    UIController* ui = UIController::Instance();
    return ui ? dynamic_cast<UIBossHealth*>(ui->GetHeader(Headers::BossHealth)) : nullptr;
}

void Play(const std::shared_ptr<SoundEffect>& sound) {
    if (sound) sound->Play();
}

// Where feedback is shown for a hit: above the struck body (or collider).
Vector3 HitPoint(const engine::Collider& collider) {
    // A ragdoll part is measured from its body's position, half a unit up; a collider without a
    // body falls back to its own transform.
    const engine::Rigidbody* body = collider.attachedRigidbody();
    return (body ? body->GetTransform().Position() : collider.GetTransform().Position()) + 0.5f * kUp;
}

}  // namespace

// Must run before SetVariant, which relies on the model and the renderer list gathered here. Hands
// already set through the fields are kept; only empty ones are searched for by name.
void HumanEnemy::Awake() {
    _rb = GetComponent<engine::Rigidbody>();
    engine::Transform& root = GetTransform();
    _model = TransformExtensions::FindDeepChild(root, "Model");
    engine::Transform* model = _model.Get();
    if (model) _animator = model->GetGameObject().GetComponentInChildren<engine::Animator>(true);
    if (!_rightHand.Get()) _rightHand = TransformExtensions::FindDeepChild(root, "RightHand");
    if (!_leftHand.Get()) _leftHand = TransformExtensions::FindDeepChild(root, "LeftHand");
    if (model) {
        armR_ = TransformExtensions::FindDeepChild(*model, "ArmR");
        armL_ = TransformExtensions::FindDeepChild(*model, "ArmL");
    }
    // The body parts that wear the body's material take the variant's.
    if (engine::MeshRenderer* body = meshRenderer.Get(); body && model)
        for (engine::MeshRenderer* part : model->GetGameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
            if (part->material == body->material) bodyRenderers_.emplace_back(part);
}

// ---- damage ----

float HumanEnemy::GetDamage(Projectile& projectile, engine::Collider& collider, bool dd) {
    float damage = Threat::GetDamage(projectile, collider, dd);
    // The multiplier is floored at 1, so a setting of 0.5 leaves a boss head hit at its base
    // damage, while 2 doubles it.
    if (type == EnemyCategory::Boss && IsHeadshot(collider))
        damage *= std::max(VorlixKit::gameConfig().boss_headhshot_multiplier, 1.0f);
    return damage;
}

float HumanEnemy::GetDamage(IExplosion& explosion) {
    // A boss loses a share of its full health whatever the explosion: with max_lives 200 and a
    // setting of 25 it takes 50.
    if (type == EnemyCategory::Boss)
        return max_lives * VorlixKit::gameConfig().barrel_explosion_percentage_damage / 100;
    return Threat::GetDamage(explosion);
}

// The head is recognised by the name of the attached body, so renaming "Head" in the template
// turns off every head-shot rule. A collider without a body is never the head.
bool HumanEnemy::IsHeadshot(const engine::Collider& collider) const {
    const engine::Rigidbody* body = collider.attachedRigidbody();
    return body && body->GetGameObject().Name() == "Head";
}

// ---- reactions ----

void HumanEnemy::OnShot(Projectile& projectile, engine::Collider& collider, bool dd) {
    // Nothing here subtracts damage: lives is read as it stands on entry, and the damage computed
    // below only feeds the boss bar. The value of lives then picks between a stagger and death.
    const bool head = IsHeadshot(collider);
    if (type == EnemyCategory::Boss) {
        if (UIBossHealth* bar = BossBar()) bar->OnDamaged(GetDamage(projectile, collider, dd));
        engine::Log::Info("Boss ", GetGameObject().Name(), ": ", lives, " lives left");
        Play(bossHitVoice);
        Play(bodyHit);
        // Only a boss that survives gets its head-shot feedback here. A fatal head shot gets it
        // from OnShotToDeath, and without the lives test the text, sounds and event would come
        // twice.
        if (head && lives > 0 && VorlixKit::gameConfig().boss_headhshot_multiplier > 1) OnHeadShot(projectile, collider);
        if (dd)
            if (UIController* ui = UIController::Instance()) ui->ShowFloatingText("x2", HitPoint(collider));
    }
    if (lives > 0) {
        Stagger(head);
        GlobalEffects::SpawnBloodEffect(projectile.GetTransform().Position(), projectile.GetTransform().Forward(), head);
    } else {
        OnShotToDeath(projectile, collider);
    }
}

void HumanEnemy::OnHeadShot(Projectile& projectile, engine::Collider& collider) {
    if (UIController* ui = UIController::Instance())
        ui->ShowFloatingText(VorlixKitLocalizedUIText::SafeGetText("headshot", "HEADSHOT"), HitPoint(collider),
                             engine::Color(1, 1, 1, 1), kHeadshotOutline, 0.5f);
    Play(headHit);
    GlobalEffects::SpawnBloodEffect(projectile.GetTransform().Position(), projectile.GetTransform().Forward(), true);
    Play(voiceHeadshot);
    OnHeadshotDeath.Invoke(this);
}

void HumanEnemy::OnShotToDeath(Projectile& projectile, engine::Collider& collider) {
    // Further bullets into a dead body stop here, so they neither push it again nor repeat the
    // feedback.
    if (!alive) return;
    // Most enemies die of their first bullet: the flash shows the hit on the falling body too.
    Glow();
    // Has to come before the impulses: ReleaseBody, called from Kill, makes the bodies
    // non-kinematic and zeroes their velocities, so a push given earlier would be lost.
    Kill();
    if (engine::Rigidbody* body = collider.attachedRigidbody()) {
        // The push follows the bullet's flight: a force multiplier of 2 gives 150 * 2 = 300 along
        // its forward direction.
        const Vector3 impulse = projectile.GetTransform().Forward() * kDeathImpulse * projectile.GetForceMultiplier();
        // A head shot throws the head itself. Any other hit pushes the "Spine_2" bodies instead of
        // the struck part, so a bullet in the hand still moves the whole figure.
        if (IsHeadshot(collider)) {
            body->AddForce(impulse, engine::ForceMode::Impulse);
            OnHeadShot(projectile, collider);
        } else {
            PushSpines(impulse);
            Play(bodyHit);
            Play(deathVoice);
            GlobalEffects::SpawnBloodEffect(GetTransform().Position(), projectile.GetTransform().Forward(), false);
        }
    }
    DropWeapon();
    Disappear();
}

void HumanEnemy::Stagger(bool headHit) {
    // While this flag is set, Shoot and Miss refuse their orders; Refresh clears it.
    _staggered = true;
    Glow();
    SetTrigger(headHit ? "HitHead" : "HitBody");
}

void HumanEnemy::Refresh() {
    // The trigger is sent only when there is a stagger to end, so calling Refresh on an unhurt
    // enemy changes nothing.
    if (_staggered) SetTrigger("StunEnd");
    _staggered = false;
}

void HumanEnemy::Glow() {
    // A flash still running is stopped first, otherwise two sequences would write the same rim
    // values at once.
    _glowSequence.Kill();
    if (!bodyMaterial_) return;
    // The lambdas share ownership of the material, so it outlives the tween even if SetVariant
    // replaces bodyMaterial_ in the meantime.
    std::shared_ptr<engine::Material> mat = bodyMaterial_;
    auto color = [mat] { return mat->GetColor("_ThirdRimColor"); };
    auto setColor = [mat](const engine::Color& c) { mat->SetColor("_ThirdRimColor", c); };
    auto amount = [mat] { return mat->GetFloat("_ThirdRimAmount"); };
    auto setAmount = [mat](float a) { mat->SetFloat("_ThirdRimAmount", a); };
    engine::Sequence flash = engine::Tweens::NewSequence();
    // Colour goes to white and amount to 0 almost at once, both hold for 0.1 s, then return
    // together over 0.3 s, about 0.4 s in all. The end values are the defaults SetVariant stored,
    // not those at the start, so a flash that interrupts another still ends at the right rim.
    flash.Append(engine::Tweens::To(color, setColor, engine::Color(1, 1, 1, 1), 0.001f).SetEase(engine::Ease::OutCubic))
        .Join(engine::Tweens::To(amount, setAmount, 0.0f, 0.001f).SetEase(engine::Ease::OutCubic))
        .AppendInterval(0.1f)
        .Append(engine::Tweens::To(color, setColor, _defaultGlow, 0.3f))
        .Join(engine::Tweens::To(amount, setAmount, _defaultRimAmount, 0.3f));
    flash.SetUnscaled(false).SetTarget(this);
    _glowSequence = flash;
}

void HumanEnemy::RestoreColor(float time) {
    _glowSequence.Kill();
    if (!bodyMaterial_) return;
    std::shared_ptr<engine::Material> mat = bodyMaterial_;
    // This tween is not kept in _glowSequence, so a later Glow does not cancel it.
    engine::Tweens::To([mat] { return mat->GetColorProperty(); },
                       [mat](const engine::Color& c) { mat->SetColorProperty(c); }, engine::Color(1, 1, 1, 1), time)
        .SetUnscaled(false)
        .SetTarget(this);
}

void HumanEnemy::OnExplosion(IExplosion& explosion) {
    if (!alive) return;
    // The explosion's force comes last because the bodies are kinematic until Kill releases them,
    // and kinematic bodies ignore forces.
    Kill();
    DropWeapon();
    explosion.ApplyForce(*this);
}

void HumanEnemy::OnExplosionHit(IExplosion& explosion) {
    if (!alive) return;
    if (type == EnemyCategory::Boss) {
        if (UIBossHealth* bar = BossBar()) bar->OnDamaged(GetDamage(explosion));
        engine::Log::Info("Boss ", GetGameObject().Name(), ": ", lives, " lives left");
    }
    Play(bossHitVoice);
    Play(bodyHit);
    Stagger(false);
}

void HumanEnemy::OnEnvHit(PhysicsEnvironment& prop, const engine::Collision& collision) {
    // Kill returns at once for a dead enemy, but the code after it still runs, so a body already
    // falling can be pushed by a prop too.
    Kill();
    if (!FirstEnvContact(collision)) return;
    engine::Rigidbody* propBody = collision.rigidbody;
    if (!propBody) propBody = prop.GetComponent<engine::Rigidbody>();
    // The prop's velocity itself serves as the impulse, with no mass factor: a prop moving at 4
    // units per second gives each "Spine_2" body an impulse of 4.
    if (propBody) PushSpines(propBody->velocity());
    // The prop may be gone when the delayed call runs, so it is held by a Ref and tested again
    // there.
    engine::Ref<engine::Collider> propCollider(collision.collider);
    // The collision keeps acting for 0.2 s, then every collider of the model ignores this prop's
    // collider, so the body no longer catches on it.
    engine::Tweens::DelayedCall(
        0.2f,
        [this, propCollider] {
            engine::Collider* other = propCollider.Get();
            engine::Transform* model = _model.Get();
            if (!other || !model) return;
            for (engine::Collider* own : model->GetGameObject().GetComponentsInChildren<engine::Collider>(true))
                engine::Physics::IgnoreCollision(*own, *other);
        },
        true)
        .SetTarget(this);
}

void HumanEnemy::Appear() {
    // Tested before the base call, so the bar is set up only for a boss that has not appeared yet.
    // The bar takes the current lives as its health, so they must be set before Appear.
    if (type == EnemyCategory::Boss && !_appeared)
        if (UIBossHealth* bar = BossBar()) {
            bar->SetHealth(lives);
            bar->GetGameObject().SetActive(true);
        }
    Enemy::Appear();
}

// ---- death ----

void HumanEnemy::Kill() {
    if (!alive) return;
    // The bodies are freed before the tally, the event and the gift, so listeners of OnEnemyKilled
    // already find a ragdoll.
    ReleaseBody();
    Threat::Kill();
    Tracker::OnKilled(type, variantIndex);
    OnEnemyKilled.Invoke(this);
    if (DroppableItem* gift = _droppable.Get()) gift->Drop(GetTransform());
}

void HumanEnemy::PowerKill() {
    // Set before Kill so that a listener of OnEnemyKilled that asks CanDropStone already gets
    // false.
    _killedByPower = true;
    Kill();
    DropWeapon();
    // An effect on the enemy itself wins; otherwise the addDefault hook, if set, attaches one.
    // With neither, the enemy just dies and disappears.
    KillEffect* effect = GetComponent<KillEffect>();
    if (!effect && KillEffect::addDefault) effect = &KillEffect::addDefault(GetGameObject());
    if (effect) effect->PlayKill(*this);
    Disappear();
}

std::vector<engine::Rigidbody*> HumanEnemy::ModelBodies() const {
    engine::Transform* model = _model.Get();
    if (!model) return {};
    return model->GetGameObject().GetComponentsInChildren<engine::Rigidbody>(true);
}

void HumanEnemy::PushSpines(const Vector3& impulse) {
    // Each matching body takes the full impulse, not a share of it. Call this after ReleaseBody,
    // as kinematic bodies would not react.
    for (engine::Rigidbody* spine : ModelBodies())
        if (spine->GetGameObject().Name() == "Spine_2") spine->AddForce(impulse, engine::ForceMode::Impulse);
}

void HumanEnemy::ReleaseBody() {
    // A running animator would keep writing the pose over the bones and hold the ragdoll up.
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
    // The shadow is drawn under the standing figure; the fallen body lies elsewhere.
    if (BlobShadow* shadow = GetComponent<BlobShadow>()) shadow->SetEnabled(false);
    for (engine::Rigidbody* body : ModelBodies()) {
        body->isKinematic = false;
        body->useGravity = true;
        // Every body starts from rest, so death impulses must be applied after this call.
        body->SetVelocity({0, 0, 0});
    }
}

// Clearing the refs makes a second call drop nothing. It also turns HasGun false, which keeps the
// weapon, outfit and enable handlers from arming a dead enemy again.
void HumanEnemy::DropWeapon() {
    DropHand(_rightGun.Get());
    DropHand(_leftGun.Get());
    _rightGun.Reset();
    _leftGun.Reset();
    _gun.Reset();
    for (engine::Transform* hand : {_rightHand.Get(), _leftHand.Get()})
        if (hand)
            if (engine::Collider* collider = hand->GetGameObject().GetComponent<engine::Collider>())
                collider->SetEnabled(true);
}

void HumanEnemy::DropHand(engine::Transform* gun) {
    if (!gun) return;
    gun->SetParent(nullptr, true);
    engine::GameObject& object = gun->GetGameObject();
    // Undoes what CreateGun did: a gun in the hand has its collider off, and without one it would
    // fall through the ground.
    if (engine::Collider* collider = object.GetComponentInChildren<engine::Collider>(true)) collider->SetEnabled(true);
    // Our gun models carry no body of their own: a dropped one gets one so that it falls.
    engine::Rigidbody* body = object.GetComponent<engine::Rigidbody>();
    if (!body) {
        body = &object.AddComponent<engine::Rigidbody>();
        // The box is added only when the model has no collider at all, so a gun with its own shape
        // keeps it.
        if (!object.GetComponentInChildren<engine::Collider>(true))
            object.AddComponent<engine::BoxCollider>().size = {0.1f, 0.2f, 0.35f};
    }
    body->isKinematic = false;
    body->useGravity = true;
    Utilities::SetLayer(object, "Environment");
    engine::Destroy(&object, kGunLife);
}

// ---- gifts ----

engine::Transform* HumanEnemy::GetBone(int index) const {
    // With three bones, 0 to 2 are valid, while -1 and 3 give null. A valid index can also give
    // null if its bone is gone, so callers test the result.
    if (index < 0 || index >= int(_particleSpawnPoints.size())) return nullptr;
    return _particleSpawnPoints[std::size_t(index)].Get();
}

// A refusal comes before any change, so on false the item is untouched and remains the caller's to
// deal with.
bool HumanEnemy::AddDroppablle(int boneIndex, DroppableItem& item) {
    if (type == EnemyCategory::Boss) return false;
    engine::Transform* bone = GetBone(boneIndex);
    if (!bone) return false;
    // An enemy carries one gift, so a new one replaces the old. The identity test keeps an item
    // that is added again from being destroyed by its own call.
    if (DroppableItem* old = _droppable.Get(); old && old != &item) engine::Destroy(&old->GetGameObject());
    item.GetTransform().SetParent(bone, false);
    _droppable = &item;
    if (boneIndex == 0 && variantIndex == 1) item.GetTransform().SetLocalScale({1.1f, 1.1f, 1.1f});
    return true;
}
