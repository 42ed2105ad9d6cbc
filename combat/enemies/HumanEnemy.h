#pragma once
// A human enemy (bosses among them): how much a hit takes, how it reacts to a hit it survives
// (stagger, rim flash, blood, head-shot feedback, the boss health bar), how it dies (ragdoll,
// death impulses, dropped guns, the kill tally, the events, the gift), and its armed side: the
// guns of its variant (or the festive gun), tracking and aiming at the hero, the window's shots
// and misses, and mind control.
//
// The template provides the child "Model" holding the animator and the ragdoll bodies (every
// collider of the model on one of them), a body "Head" (its colliders are the head) and bodies
// "Spine_2" (they take the death impulses), and the hands.
#include <memory>
#include <utility>
#include <vector>

#include "combat/core/KillMethod.h"
#include "combat/enemies/Enemy.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/render/Renderer.h"
#include "engine/time/Tween.h"
#include "foundation/records/Unlocks.h"

class DroppableItem;
class Gun;
namespace engine {
class Rigidbody;
}

class HumanEnemy : public Enemy, public IKillMethodTarget {
public:
    // A killing head shot, and every head hit of a living boss while the multiplier is above 1.
    static inline engine::Event<HumanEnemy*> OnHeadshotDeath;

    engine::Ref<engine::Transform> _rightHand, _leftHand;
    engine::Ref<engine::MeshRenderer> meshRenderer;                  // the body; its material flashes
    std::vector<engine::Ref<engine::Transform>> _particleSpawnPoints;  // the bones, by index
    ENGINE_FIELDS_BASE(Enemy, _rightHand, _leftHand, meshRenderer, _particleSpawnPoints)

    static constexpr float kDeathImpulse = 150;     // times the bullet's force multiplier
    static constexpr float kGunLife = 10;           // a dropped gun lies this long
    static constexpr float kMindControlDelay = 0.3f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnShot(Projectile& projectile, engine::Collider& collider, bool dd) override;
    void OnExplosion(IExplosion& explosion) override;
    void OnExplosionHit(IExplosion& explosion) override;
    void OnEnvHit(PhysicsEnvironment& prop, const engine::Collision& collision) override;
    void Appear() override;
    float GetDamage(Projectile& projectile, engine::Collider& collider, bool dd) override;
    float GetDamage(IExplosion& explosion) override;
    bool IsLivingTarget() const override { return IsAlive(); }
    void Kill() override;
    bool HasGun() const override { return _gun.Get() != nullptr; }
    void Refresh() override;
    void SetPlayer(Player* hero) override;
    void Shoot(bool miss) override;
    void Miss(const engine::Vector3& offset) override;
    void Track() override;
    void SetVariant(const ModelVariations::Variant& variant, int index) override;

    // Set by the spot at creation.
    void SetAvatar(std::shared_ptr<engine::AnimatorController> avatar);  // none keeps the template's
    void SetHooked(bool hooked, EnemyCategory category);
    void SetFreezeRotation(float degrees) { _freezeRot = degrees; }
    void SetBetterAim(bool on) { _betterAim = on; }

    bool IsHeadshot(const engine::Collider& collider) const;
    void Stagger(bool headHit);
    void Glow();
    void RestoreColor(float time);
    void OnHeadShot(Projectile& projectile, engine::Collider& collider);
    void OnShotToDeath(Projectile& projectile, engine::Collider& collider);
    void ReleaseBody();
    void DropWeapon();
    void DropHand(engine::Transform* gun);
    void PowerKill();
    void Die() { Kill(); }
    bool CanDropStone() const { return !_killedByPower; }
    // Hangs a winter-event gift on a bone; false for a boss or a bone past the end.
    bool AddDroppablle(int boneIndex, DroppableItem& item);
    engine::Transform* GetBone(int index) const;
    const std::vector<engine::Ref<engine::Transform>>& GetBoneList() const { return _particleSpawnPoints; }
    engine::MeshRenderer* GetMeshRenderer() const { return meshRenderer.Get(); }

    // Armed side.
    void AddGun();
    void MindControl(engine::Transform& target);
    void ShootMind();
    void LookAt(const engine::Vector3& position);
    // The unsigned angle in degrees from (0, 1) to vec2 - vec1, negated when vec2.x > vec1.x.
    static float AngleBetweenVector2(const engine::Vector2& vec1, const engine::Vector2& vec2);
    // The aim parameters for an aim origin, a target point and the enemy's forward direction.
    struct Aim {
        float angle = 0;     // "Angle", 0..1
        float rotation = 0;  // "Rotation": 1 when it faces sideways
    };
    static Aim AimFor(const engine::Vector3& origin, const engine::Vector3& target, const engine::Vector3& forward);
    engine::Vector3 GetPlayerPosInFuture() const;
    void DefaultTargetting();
    void MindControlledTargetting();
    Gun* GetGun() const { return _gun.Get(); }
    engine::Transform* GetRightGun() const { return _rightGun.Get(); }
    engine::Transform* GetLeftGun() const { return _leftGun.Get(); }
    bool IsMindControlled() const { return _mindControlled; }
    bool IsTracking() const { return _track; }
    float FreezeRotation() const { return _freezeRot; }

private:
    std::vector<engine::Rigidbody*> ModelBodies() const;  // the ragdoll, for this call only
    void PushSpines(const engine::Vector3& impulse);      // every "Spine_2" body of the model
    // Points the arms at the aim point: our figures have no pose clips, so the aim is the arms' own.
    void PoseArms(const engine::Vector3& position);
    void OnChange(WeaponType type);
    void OnOutfit(Unlocks::Outfit outfit);

    // Every renderer of the body that wears the variant's material (the template's body material),
    // and this enemy's own copy of that material (the rim flash is its own).
    std::vector<engine::Ref<engine::MeshRenderer>> bodyRenderers_;
    std::shared_ptr<engine::Material> bodyMaterial_;
    engine::Ref<Gun> _gun;
    float _freezeRot = 0;
    engine::Ref<engine::Transform> _rightGun, _leftGun;
    engine::Tween _glowSequence;
    engine::Color _defaultGlow{1, 1, 1, 1};
    float _defaultRimAmount = 0;
    bool _betterAim = false;
    bool _killedByPower = false;
    bool _mindControlled = false;
    engine::Ref<engine::Transform> _mindControlledTarget;
    // The (own collider, prop collider) pairs whose impact already pushed the body.
    engine::Ref<DroppableItem> _droppable;
    engine::Ref<engine::GameObject> hat_;
    engine::Ref<engine::Transform> armR_, armL_;
    engine::Subscription weaponSubscription_, outfitSubscription_;
};
