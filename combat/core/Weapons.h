#pragma once
// The gun set: the behaviour on the hero (and on menu preview figures) that builds the selected
// gun's models in the hands, draws the aim line with its ricochet points, and turns one trigger
// pull into a timed burst of bullets with spread. The values a catalogue entry derives (bullet
// cap, damage kept when capped, the minigun magazine, the always-automatic guns) are here too,
// as static functions of the entry, beside the ids that live in foundation/ for the store.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "foundation/records/WeaponTypes.h"
#include "foundation/records/WeaponsData.h"
#include "level/hero/HeroGun.h"

namespace engine {
class Animator;
class LineRenderer;
class Template;
class Transform;
}  // namespace engine
class Gun;
class Player;
struct Skin;
class WeaponSkin;
struct VorlixKitGameConfig;

class Weapons : public engine::Component, public HeroGun {
public:
    using Type = WeaponType;
    using Category = WeaponCategory;
    using Configuration = WeaponConfiguration;
    using WeaponData = WeaponsData::WeaponData;
    using TemplatePtr = std::shared_ptr<engine::Template>;

    // ---- the rules derived from a catalogue entry (remote values from the current record) ----
    static int GetBulletCount(const WeaponData& data);
    static int GetBulletCount(const WeaponData& data, const VorlixKitGameConfig& remote);
    static int GetDisplayBulletCount(const WeaponData& data) { return GetBulletCount(data) * data.barrels; }
    static int GetMagazineSize(const WeaponData& data);
    static int GetMagazineSize(const WeaponData& data, const VorlixKitGameConfig& remote);
    static int GetDamage(const WeaponData& data);
    static int GetDamage(const WeaponData& data, const VorlixKitGameConfig& remote);
    static bool IsAutomatic(const WeaponData& data);
    static int GunCount(const WeaponData& data);
    static bool CanHaveDouble(const WeaponData& data);
    static bool CanUseLeft(const WeaponData& data) { return CanHaveDouble(data) && !data.twoGuns; }
    // The models under "Prefabs/Guns/"; none for an empty name (the left model) or a missing one.
    static TemplatePtr GetPrefab(const WeaponData& data);
    static TemplatePtr GetLeftHandPrefab(const WeaponData& data);
    // The skin set under "Data/Skins/<category folder>/<skinPath>"; none for an empty skinPath.
    static std::shared_ptr<WeaponSkin> GetSkin(const WeaponData& data);
    // The skin the collection chose for the record's gun; a stored index outside the set (a stale
    // or broken record) is logged and reads as the default skin 0. None without a skin set.
    static const Skin* GetCurrentSkin(const WeaponData& data);
    // The member name of a gun id in lower case ("pistol"); empty for an unknown value.
    static std::string TypeName(Type type);
    // The rules' statics (the bad bullet counts already logged), as a new process has them.
    static void ResetStatics();

    // The aim line stops after this many ricochet points (two facing props would bounce it forever).
    static constexpr int kMaxRicochetPoints = 8;
    static constexpr float kAimLength = 20;

    // ---- events ----
    static inline engine::Event<const WeaponData*> OnBulletFired;  // once per bullet of the hero's guns
    static inline engine::Event<Type> OnSkinUpdated;               // a skin was won for that gun

    // ---- serialised (template fields) ----
    engine::Ref<engine::Transform> _targeting;  // aim origin; its right axis is the shot direction
    engine::Ref<engine::Transform> _rightHand, _leftHand;
    bool _multipleHitPoints = true;
    ENGINE_FIELDS(_targeting, _rightHand, _leftHand, _multipleHitPoints)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // ---- equipping ----
    void UpdateWeapon(std::string_view layer, engine::Animator* animator) override;
    void UpdateWeapon(Type type, std::string_view layer, engine::Animator* animator);
    void CreateGuns(const WeaponData& record, std::string_view layer);
    // The same with the models given (the right one in every hand when `left` is none).
    void CreateGuns(const WeaponData& record, std::string_view layer, const TemplatePtr& right, const TemplatePtr& left);

    // ---- shooting ----
    void Shoot() override;
    void OnNoAmmo() override;
    void Enable(bool on) override;
    void SetTargetingRotation(float degrees) override;
    void SwitchTargeting(bool lower) override;
    void ToggleSingleGun(bool on) override { _shootSingleGun = on; }
    void DropMag() override;
    void PlayReload() override;
    bool CanReload() const override;
    // The aim line's points, in the line's space (drawn each frame while the aim is shown).
    void UpdateTargeting();

    // ---- skins ----
    const Skin* GetCurrentSkin() const;  // of gun 0's record
    void UpdateSkin(const Skin& skin);   // every gun wears it
    static void UpdateGunSkin(Gun& gun, const Skin& skin);
    // The OnSkinUpdated handler: a skin won for the gun in hand re-skins the set.
    void CheckSkinUpdate(Type type);

    // ---- queries (of gun 0) ----
    const WeaponData* GetWeaponData() const;
    Configuration GetConfiguration() const;
    int GetBullets() const override;
    bool IsAutomatic() const override;
    float GetShotDelay() const override;
    float GetSpreadAngle() const;
    float GetProjectileSpeed() const;
    std::string GetCurrentGunId() const override;
    const std::vector<engine::Ref<Gun>>& Guns() const { return _guns; }
    int CurrentGunIndex() const { return _currentGunIndex; }
    engine::LineRenderer* Line() const { return _line.Get(); }
    void DisableGunAnimators();

private:
    // Which guns fire on a pull, by `shoot_one_bullet_enabled` and `_shootSingleGun`.
    void PullTrigger();
    void ShootGun(Gun& gun, int orderIndex);
    void FireBullet(Gun& gun, bool spread);
    void AdvanceGunIndex();
    Gun* GunAt(int index) const;
    void SetHeroTrigger(std::string_view name);
    // The ray of the aim line; a hit on a ricochet prop gives its body's PhysicsEnvironment.
    bool CheckHit(const engine::Vector3& origin, const engine::Vector3& direction, struct AimHit& hit) const;

    engine::Ref<Player> _player;  // none on preview figures
    engine::Ref<engine::LineRenderer> _line;
    std::uint32_t _defaultLayer = 0;  // "Default" and "Explodable"
    std::vector<engine::Ref<Gun>> _guns;  // index 0 is the right gun
    engine::Ref<Gun> _rightGun;
    int _currentGunIndex = 0;  // the gun that fired last; never reset
    bool _shootSingleGun = false;
    engine::Subscription skinSubscription_;
};
