// The human enemy's armed side: its guns, tracking and aiming at the hero, the window's shots and
// misses, and mind control.
#include <cmath>

#include "combat/core/Gun.h"
#include "combat/core/Weapons.h"
#include "combat/enemies/HumanEnemy.h"
#include "combat/enemies/IEnemyMover.h"
#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Tweens.h"
#include "foundation/GameResources.h"
#include "foundation/TransformExtensions.h"
#include "foundation/Utilities.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "level/hero/Player.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr Vector3 kUp{0, 1, 0};
constexpr std::string_view kMindBullet = "Prefabs/Projectiles/Bullet_Mind_Controlled";

// Linear and unclamped; from1 and to1 must differ. The source range may run backwards: Map(90, 0,
// 360, 0, 1) is 0.25, Map(90, 360, 0, 0, 1) is 0.75.
float Map(float v, float from1, float to1, float from2, float to2) {
    return (v - from1) / (to1 - from1) * (to2 - from2) + from2;
}

// The gun of `data` created in `hand`: its body kinematic, its collider off.
engine::Transform* CreateGun(const WeaponsData::WeaponData* data, engine::Transform* hand) {
    if (!data || !hand) return nullptr;
    const Weapons::TemplatePtr model = Weapons::GetPrefab(*data);
    if (!model) return nullptr;
    engine::GameObject* made = Utilities::CreateObject(model.get(), hand, false, "Gun");
    if (!made) return nullptr;
    // Kinematic and without collision, the gun follows the hand instead of falling or knocking
    // into things; DropHand reverses this.
    if (engine::Rigidbody* body = made->GetComponentInChildren<engine::Rigidbody>(true)) body->isKinematic = true;
    if (engine::Collider* collider = made->GetComponentInChildren<engine::Collider>(true)) collider->SetEnabled(false);
    return &made->GetTransform();
}

}  // namespace

void HumanEnemy::OnEnable() {
    weaponSubscription_ = Player::OnWeaponUpdate.Subscribe([this](WeaponType type) { OnChange(type); });
    outfitSubscription_ = Player::OnOutfitChange.Subscribe([this](Unlocks::Outfit outfit) { OnOutfit(outfit); });
    // Weapon and outfit changes go unheard while disabled, so an armed enemy rebuilds its guns on
    // return. Before SetVariant there is no gun and nothing happens.
    if (HasGun()) AddGun();
}

void HumanEnemy::OnDisable() {
    // The handlers capture this, so they must not stay subscribed while the enemy is disabled.
    weaponSubscription_.Reset();
    outfitSubscription_.Reset();
}

void HumanEnemy::Update() {
    if (_mindControlled) MindControlledTargetting();
    else DefaultTargetting();
}

void HumanEnemy::OnChange(WeaponType /*type*/) {
    // The new type is not needed, since AddGun reads the variant and the settings afresh. The
    // HasGun test keeps a disarmed enemy disarmed.
    if (HasGun()) AddGun();
}

void HumanEnemy::OnOutfit(Unlocks::Outfit /*outfit*/) {
    if (HasGun()) AddGun();
}

// ---- guns ----

void HumanEnemy::AddGun() {
    const auto& remote = VorlixKit::gameConfig();
    // Bosses need both settings: with 1 for enemies and 0 for bosses, ordinary enemies get the
    // festive gun while bosses keep their variant's.
    const bool festive = Var::IsFestiveSetting() && remote.christmas_event_snowballs_for_enemies == 1 &&
                         (type != EnemyCategory::Boss || remote.christmas_event_snowballs_for_bosses != 0);
    // Searches the hands rather than using the refs, so a gun that came with the template is
    // removed as well.
    for (engine::Transform* hand : {_rightHand.Get(), _leftHand.Get()})
        if (hand)
            for (Gun* old : hand->GetGameObject().GetComponentsInChildren<Gun>(true))
                engine::Destroy(&old->GetGameObject());
    // Cleared before the early return, so without resources the enemy counts as unarmed instead of
    // pointing at guns being destroyed.
    _gun.Reset();
    _rightGun.Reset();
    _leftGun.Reset();

    GameResources* resources = GameResources::Instance();
    if (!resources) return;
    const WeaponsData::WeaponData* right = resources->GetWeaponData(festive ? WeaponType::bundle_christmas : variation.gun);
    const WeaponsData::WeaponData* left = resources->GetWeaponData(festive ? WeaponType::bundle_christmas : variation.gunLeft);
    _rightGun = CreateGun(right, _rightHand.Get());
    _leftGun = CreateGun(left, _leftHand.Get());
    // Only the right gun becomes _gun, the one that aims and fires. An enemy with just a left gun
    // therefore fails HasGun and ignores Shoot, Miss and MindControl.
    if (engine::Transform* gunObject = _rightGun.Get()) {
        _gun = gunObject->GetGameObject().GetComponentInChildren<Gun>(true);
        if (Gun* gun = _gun.Get()) {
            gun->SetOwner(&GetGameObject());
            gun->SetData(right);
        }
    }
}

// ---- tracking and aim ----

void HumanEnemy::SetPlayer(Player* hero) {
    Enemy::SetPlayer(hero);
    // Any category but Default starts tracking as soon as it is given its hero; a Default enemy
    // waits for a call to Track.
    if (type != EnemyCategory::Default) Track();
}

void HumanEnemy::Track() {
    // Tracking is never switched off here, so the spotting plays once per enemy.
    if (_track) return;
    _track = true;
    // A walking or flying enemy lets its mover play the spotting; a standing one turns its pose.
    if (IEnemyMover* mover = GetComponentInParent<IEnemyMover>()) mover->Spot(*this);
    else SetTrigger("Spot");
}

float HumanEnemy::AngleBetweenVector2(const Vector2& vec1, const Vector2& vec2) {
    const Vector2 to = vec2 - vec1;
    const float lengths = glm::length(to);  // times |(0, 1)|
    // Coinciding points have no direction; returning 0 avoids a division by zero.
    if (lengths < 1e-15f) return 0;
    // Rounding can push the quotient just past 1, where acos gives NaN. From (0, 0) to (1, 1) it
    // is about 0.707, so 45 degrees, returned as -45 because the target lies at the larger x.
    const float cosine = std::clamp(to.y / lengths, -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    return vec2.x > vec1.x ? -angle : angle;
}

HumanEnemy::Aim HumanEnemy::AimFor(const Vector3& origin, const Vector3& target, const Vector3& forward) {
    const float a = AngleBetweenVector2({origin.x, origin.y}, {target.x, target.y});
    // Wraps the signed angle into 0 up to 360: -90 becomes 270, 90 stays 90.
    const float b = std::fmod(a + 360, 360.0f);
    // For a level unit vector, 0.75 means turned more than about 49 degrees away from the z axis.
    const bool sideways = forward.x <= -0.75f || forward.x >= 0.75f;
    float m;
    // The direction of the mapping depends on the facing, as the same target is on the other hand
    // once the figure turns round. With b = 270, forward.z >= 0 gives 0.25 and a negative z gives
    // 0.75; sideways, a negative x gives 0.75 and a positive one 0.25.
    if (!sideways) m = forward.z >= 0 ? Map(b, 360, 0, 0, 1) : Map(b, 0, 360, 0, 1);
    else m = forward.x < 0 ? Map(b, 0, 360, 0, 1) : Map(b, 0, 360, 1, 0);
    return {std::fabs(m), sideways ? 1.0f : 0.0f};
}

void HumanEnemy::LookAt(const Vector3& position) {
    const Vector3 origin = GetTransform().Position() + 0.5f * kUp;
    const Aim aim = AimFor(origin, position, GetTransform().Forward());
    if (engine::Animator* animator = _animator.Get(); animator && animator->Enabled()) {
        animator->SetFloat("Angle", aim.angle);
        animator->SetFloat("Rotation", aim.rotation);
    }
    PoseArms(position);
    // The gun is pointed last because it hangs in the hand, and turning an arm above it would
    // swing it off the target again.
    if (Gun* gun = _gun.Get()) gun->PointTo(position);
}

Vector3 HumanEnemy::GetPlayerPosInFuture() const {
    Player* hero = _player.Get();
    if (!hero) return GetTransform().Position();
    const Weapons* guns = hero->GetGameObject().GetComponent<Weapons>();
    const float speed = guns ? guns->GetProjectileSpeed() : 0;
    const float distance = glm::distance(hero->GetTransform().Position(), GetTransform().Position());
    // The lead is distance over speed: 20 units at speed 10 looks 2 seconds ahead. A speed of 0
    // gives no lead instead of a division by zero.
    return hero->GetPositionInFuture(speed > 0 ? distance / speed : 0);
}

void HumanEnemy::DefaultTargetting() {
    Player* hero = _player.Get();
    if (!hero || !alive || !_track) return;
    if (HasGun()) {
        LookAt(_betterAim ? GetPlayerPosInFuture() : hero->GetTargetPoint());
    } else if (engine::Animator* animator = _animator.Get(); animator && animator->Enabled()) {
        // An unarmed enemy holds a fixed angle: _freezeRot of 90 gives 270 / 360 = 0.75, and 0
        // gives 1.
        animator->SetFloat("Angle", std::fabs((360 - _freezeRot) / 360));
    }
}

void HumanEnemy::MindControlledTargetting() {
    engine::Transform* target = _mindControlledTarget.Get();
    // Needs neither a hero nor tracking, unlike DefaultTargetting. If the target vanishes, the
    // last pose is kept.
    if (!alive || !target) return;
    LookAt(target->Position() + 0.5f * target->Up());
}

void HumanEnemy::PoseArms(const Vector3& position) {
    for (engine::Transform* arm : {armR_.Get(), armL_.Get()})
        if (arm) arm->LookAt(position);
}

// ---- orders ----

void HumanEnemy::Shoot(bool miss) {
    // HasGun also guards the use of _gun below. Under mind control the window's orders are
    // refused, leaving the shot to ShootMind.
    if (!IsAlive() || _staggered || !HasGun() || _mindControlled) return;
    if (miss) Miss({0, 0, 0});
    else _gun->Shoot("Projectile");
    // The shooting animation plays for a miss as well as for a real shot.
    SetTrigger("ShootR");
}

void HumanEnemy::Miss(const Vector3& offset) {
    if (!IsAlive() || _staggered || !HasGun()) return;
    _gun->Miss(offset);
}

// A Default enemy without a gun refuses the order: it could neither fire nor die by it. One
// already under control is not taken again (an orange bullet passes several of its body parts).
void HumanEnemy::MindControl(engine::Transform& target) {
    if (!IsAlive() || type != EnemyCategory::Default || !HasGun() || _mindControlled) return;
    _mindControlledTarget = &target;
    _mindControlled = true;
    // The delay gives Update time to turn the enemy towards its new target. The shot comes after
    // 0.3 s and the death 0.3 s later, 0.6 s after the order.
    engine::Tweens::DelayedCall(kMindControlDelay, [this] { ShootMind(); }, false).SetTarget(this);
}

void HumanEnemy::ShootMind() {
    // The enemy may have been killed during the delay; then no shot is fired.
    if (!IsAlive() || !_mindControlled) return;
    if (Gun* gun = _gun.Get()) {
        // If the bullet cannot be loaded, the gun fires the one it already has.
        if (auto bullet = engine::Resources::Load<engine::Template>(kMindBullet)) gun->bullet = bullet;
        gun->Shoot("Projectile");
    }
    SetTrigger("ShootR");
    engine::Tweens::DelayedCall(
        kMindControlDelay,
        [this] {
            // Cleared before Kill, so listeners of the death event no longer see the enemy as
            // controlled. If it died in the meantime, Kill returns at once.
            _mindControlled = false;
            Kill();
            // The push follows Kill because the body is kinematic until then; a missing bone 1 or
            // one without a body just skips it.
            if (engine::Transform* bone = GetBone(1))
                if (engine::Rigidbody* body = bone->GetGameObject().GetComponent<engine::Rigidbody>())
                    body->AddForce(kUp, engine::ForceMode::Force);
            DropWeapon();
        },
        false)
        .SetTarget(this);
}

// ---- looks ----

void HumanEnemy::SetVariant(const ModelVariations::Variant& variant, int index) {
    // Stored first because AddGun below picks the guns from variation. Awake must have run, or the
    // model and the renderer list are still empty.
    variation = variant;
    variantIndex = index;
    engine::MeshRenderer* body = meshRenderer.Get();
    if (body && !variant.mesh.empty()) body->mesh = variant.mesh;
    const std::shared_ptr<engine::Material> source = variant.mat ? variant.mat : (body ? body->SharedMaterial() : nullptr);
    // Each enemy gets its own copy, otherwise a flash on one would light up all that share the
    // material. With no source the pointer stays null, and Glow and RestoreColor do nothing.
    bodyMaterial_ = source ? std::make_shared<engine::Material>(*source) : nullptr;
    if (bodyMaterial_)
        for (const engine::Ref<engine::MeshRenderer>& part : bodyRenderers_)
            if (engine::MeshRenderer* renderer = part.Get()) renderer->SetSharedMaterial(bodyMaterial_);
    if (engine::Transform* model = _model.Get()) {
        // A scale of 0 or less leaves the model's size as it is.
        if (variant.scale > 0) model->SetLocalScale({variant.scale, variant.scale, variant.scale});
        if (engine::GameObject* hat = hat_.Get()) engine::Destroy(hat);
        if (variant.hat)
            if (engine::Transform* head = TransformExtensions::FindDeepChild(*model, "HatPoint"))
                hat_ = Utilities::CreateObject(variant.hat.get(), head, false, "Enemy");
    }
    // The bodies hang still until death, so the pose moves them (the ragdoll falls at Kill).
    AddGun();
    // Read from the fresh copy; these are the values that Glow returns to after each flash.
    if (bodyMaterial_) {
        _defaultGlow = bodyMaterial_->GetColor("_ThirdRimColor");
        _defaultRimAmount = bodyMaterial_->GetFloat("_ThirdRimAmount");
    }
}

void HumanEnemy::SetAvatar(std::shared_ptr<engine::AnimatorController> avatar) {
    if (engine::Animator* animator = _animator.Get(); animator && avatar) animator->SetController(std::move(avatar));
}

void HumanEnemy::SetHooked(bool hooked, EnemyCategory category) {
    // The parameter name follows the category passed in, not the type field, so the result does
    // not depend on type being set already.
    SetBool(category != EnemyCategory::Default ? "BossOnHook" : "On_Hook", hooked);
}
