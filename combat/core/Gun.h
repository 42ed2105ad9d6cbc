#pragma once
// The behaviour on every gun model, the hero's and the enemies' alike: its barrels, bullet
// templates, muzzle flash, cartridge case and magazine. One shot is one projectile per barrel.
// The hero's gun set fires it on "PlayerProjectile"; enemies fire their ordinary shot on
// "Projectile" (it can hit the hero) and their warning miss on "Gun" (it cannot).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/physics/PhysicsTypes.h"
#include "foundation/SoundEffect.h"
#include "foundation/records/WeaponsData.h"

namespace engine {
class GameObject;
}
class Projectile;
struct Skin;

class Gun : public engine::Component, public engine::CollisionCallbacks {
public:
    using TemplatePtr = std::shared_ptr<engine::Template>;

    TemplatePtr bullet;           // none: the catalogue's "Bullet"
    TemplatePtr secondaryBullet;  // every barrel after the first; none: bullet for all
    TemplatePtr muzzle;           // flash at each barrel per projectile
    TemplatePtr shell;            // case ejected per projectile
    TemplatePtr magazine;         // none: "Prefabs/Magazines/Pistol_Magazine"
    std::shared_ptr<SoundEffect> shotSfx, gunDropSfx, gunReloadSound;
    std::shared_ptr<SoundEffect> PlayerShotAddon;  // only for the hero's shots
    std::shared_ptr<SoundEffect> noAmmo;
    std::vector<engine::Ref<engine::Transform>> barrels;  // empty: the descendant "ShootPoint"
    engine::Ref<engine::Animator> animator;
    ENGINE_FIELDS(bullet, secondaryBullet, muzzle, shell, magazine, shotSfx, gunDropSfx, gunReloadSound, PlayerShotAddon,
                  noAmmo, barrels, animator)

    static constexpr std::string_view kDefaultMagazine = "Prefabs/Magazines/Pistol_Magazine";
    // A muzzle flash is a still model: it goes after this long. Cases and magazines after kDropLife.
    static constexpr float kMuzzleLife = 0.05f;
    static constexpr float kDropLife = 7;

    void Awake() override { Init(); }
    // A dropped gun that strikes something hard enough plays `gunDropSfx`.
    void OnCollisionEnter(const engine::Collision& collision) override;

    virtual void Init();
    virtual bool CanReload() { return true; }
    virtual void Shoot(engine::Vector3 direction, std::string_view layer, bool resetZ);
    virtual Projectile* CreateBullet(std::string_view layer, int barrel);
    virtual void LaunchBullet(Projectile& projectile, engine::GameObject& barrel, const engine::Vector3& direction);
    virtual void OnWeaponToggled(bool /*on*/) {}

    // The enemies' ordinary shot (always on "Projectile", flattened) and warning miss (on "Gun").
    void Shoot(std::string_view layer);
    void Miss(const engine::Vector3& offset);
    void PointTo(const engine::Vector3& position);
    engine::Transform* GetForword();
    void InitBerrels();
    // True when the model has a barrel; the first time it has none that is logged.
    bool HasBarrels();

    int GetBulletsPerShot() const;
    float GetShotDelay() const { return _data ? ShotDelay() : 0.1f; }
    float ShotDelay() const;
    float GetSpreadAngle() const;
    float GetDamage() const;

    // The first mesh renderer below the gun takes the skin's mesh and its material the texture.
    void SetSkin(const Skin& skin);
    void DropMag();
    void PushShell();
    void OnNoAmmo();
    void PlayShotSound();
    void PlayReloadSound();

    void SetOwner(engine::GameObject* owner);
    engine::GameObject* GetOwner() const;
    void SetData(const WeaponsData::WeaponData* record) { _data = record; }
    const WeaponsData::WeaponData* GetData() const { return _data; }
    engine::Transform* MagPoint() const { return _mag.Get(); }

protected:
    // An instance of `original` in world space on `layer`, and its Projectile; none (logged, the
    // instance removed) when it carries no Projectile.
    Projectile* CreateProjectile(const engine::Template& original, std::string_view layer);

private:
    engine::Ref<engine::GameObject> _owner;
    const WeaponsData::WeaponData* _data = nullptr;  // the catalogue owns it for the whole run
    engine::Ref<engine::Transform> _anchor, _shellSpawn, _mag;
    bool loggedNoBarrels_ = false;
};

// The delay the remote `override_shot_delay` gives a gun id ({"1502": 0.04}); none when the text
// is empty, not an object, or lacks the id.
bool OverrideShotDelay(std::string_view text, WeaponType type, float& delay);
