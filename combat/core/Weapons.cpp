/*
 * Builds the selected gun's models in the hero's hands, fires them, and redraws the aim line.
 * UpdateWeapon settles which gun id to use and CreateGuns fills `_guns`; nearly everything after
 * that goes through GunAt, which gives null for an empty slot, so a set without models stays
 * quiet. A shot runs from Shoot through PullTrigger and ShootGun, which schedules one delayed
 * FireBullet per bullet. Update redraws the line only while the targeting object is active. The
 * static rules take a catalogue entry and the remote record and need no hero.
 */
#include "combat/core/Weapons.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "combat/core/Gun.h"
#include "combat/core/GunChargeEffect.h"
#include "combat/core/PhysicsEnvironment.h"
#include "combat/core/Projectile.h"
#include "combat/core/WeaponSkin.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Tweens.h"
#include "foundation/GameResources.h"
#include "foundation/TapticEngine.h"
#include "foundation/Utilities.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "level/hero/Player.h"

using engine::Vector3;

namespace {

// The bad bullet counts already logged this run: gun name, what, value.
std::set<std::tuple<std::string, std::string, int>>& LoggedCounts() {
    // Built on first use, so the rules can be called before any Weapons object exists.
    static std::set<std::tuple<std::string, std::string, int>> logged;
    return logged;
}

// A bullet count the content or the remote record gives as 0 or less is taken as 1, so that the
// damage never divides by zero; it is logged once per gun entry, not on every bullet.
int AtLeastOne(int value, std::string_view what, const WeaponsData::WeaponData& data) {
    if (value > 0) return value;
    // `emplace` reports true only for a new key, so a repeat stays silent. The value is part of
    // the key: a remote count that changes from -1 to -2 is logged again.
    if (LoggedCounts().emplace(data.name, std::string(what), value).second)
        engine::Log::Error("The gun '", data.name, "' has ", what, " ", value, "; 1 is used");
    return 1;
}

}  // namespace

void Weapons::ResetStatics() { LoggedCounts().clear(); }

// ---- the rules of an entry ----

int Weapons::GetBulletCount(const WeaponData& data) { return GetBulletCount(data, VorlixKit::gameConfig()); }
// A remote cap of 0 means no cap. With 6 bullets per shot, a cap of 3 gives 3, a cap of 10 gives
// 6, and a cap of -2 is logged and gives 1. The result is at least 1, which GetDamage needs for
// its division.
int Weapons::GetBulletCount(const WeaponData& data, const VorlixKitGameConfig& remote) {
    const int perShot = AtLeastOne(data.bulletsPerShot, "bulletsPerShot", data);
    if (remote.max_bullet_count == 0) return perShot;
    return std::min(perShot, AtLeastOne(remote.max_bullet_count, "a remote max_bullet_count of", data));
}

int Weapons::GetMagazineSize(const WeaponData& data) { return GetMagazineSize(data, VorlixKit::gameConfig()); }
int Weapons::GetMagazineSize(const WeaponData& data, const VorlixKitGameConfig& remote) {
    // Only a positive override counts, so 0 or a negative remote value leaves the catalogue's size
    // in force.
    if (data.type == Type::vip_minigun && remote.guns_override_minigun_magazine_size > 0)
        return remote.guns_override_minigun_magazine_size;
    return data.magazineSize;
}

int Weapons::GetDamage(const WeaponData& data) { return GetDamage(data, VorlixKit::gameConfig()); }
// Damage per bullet, raised when the cap removes bullets so that the whole shot keeps its total.
// Damage 10 with 6 bullets capped to 3 gives 10 * 6 / 3 = 20. The result is rounded down, so a
// little of the total can be lost.
int Weapons::GetDamage(const WeaponData& data, const VorlixKitGameConfig& remote) {
    const float perShot = float(std::max(1, data.bulletsPerShot));
    const float total = data.damage * perShot / float(GetBulletCount(data, remote));
    // Converting a float that does not fit an int is undefined in C++, so NaN and infinity become
    // 0 here and the clamp keeps the rest inside the int range.
    if (!std::isfinite(total)) return 0;
    return int(std::floor(std::clamp(total, -2.0e9f, 2.0e9f)));
}

bool Weapons::IsAutomatic(const WeaponData& data) {
    // These guns fire automatically whatever their category says; for the others the category
    // decides.
    switch (data.type) {
    case Type::Sci_3:
    case Type::Sci_6:
    case Type::Ultimate_0:
    case Type::Base_as_val:
    case Type::vip_minigun:
    case Type::bundle_winter_soldier: return true;
    default: return data.category == Category::Automatic;
    }
}

int Weapons::GunCount(const WeaponData& data) {
    // `twoGuns` has no effect on a Single configuration, which always gets one gun.
    return data.configuration != Configuration::Single && data.twoGuns ? 2 : 1;
}

bool Weapons::CanHaveDouble(const WeaponData& data) {
    return data.configuration == Configuration::Double || data.configuration == Configuration::Throwable;
}

Weapons::TemplatePtr Weapons::GetPrefab(const WeaponData& data) {
    // An empty name would otherwise ask the loader for the bare folder path.
    if (data.resourceRightName.empty()) return nullptr;
    return engine::Resources::Load<engine::Template>("Prefabs/Guns/" + data.resourceRightName);
}

Weapons::TemplatePtr Weapons::GetLeftHandPrefab(const WeaponData& data) {
    if (data.resourceLeftName.empty()) return nullptr;
    return engine::Resources::Load<engine::Template>("Prefabs/Guns/" + data.resourceLeftName);
}

std::shared_ptr<WeaponSkin> Weapons::GetSkin(const WeaponData& data) {
    if (data.skinPath.empty()) return nullptr;
    return engine::Resources::Load<WeaponSkin>("Data/Skins/" + std::string(data.GetCategory()) + "/" + data.skinPath);
}

const Skin* Weapons::GetCurrentSkin(const WeaponData& data) {
    const std::shared_ptr<WeaponSkin> set = GetSkin(data);
    // Null means there is nothing to put on, and callers then leave the gun's own look alone. An
    // empty list must stop here, because the fallback below takes the first element.
    if (!set || set->skins.empty()) return nullptr;
    const GameResources* resources = GameResources::Instance();
    const int index = resources ? resources->unlocks.GetSelectedSkin(data.type) : 0;
    // The index comes from stored data, so both ends are checked: in a set of 3 skins, 0 to 2 are
    // used as they are, while -1 or 3 gives skin 0.
    if (index < 0 || index >= int(set->skins.size())) {
        engine::Log::Error("The skin ", index, " chosen for the gun '", data.name, "' is not in its set of ",
                           set->skins.size(), "; it wears the default skin");
        return &set->skins.front();
    }
    return &set->skins[std::size_t(index)];
}

std::string Weapons::TypeName(Type type) {
    // The member names as written in the enumeration (the analytics weapon id).
    static constexpr std::pair<Type, std::string_view> kNames[] = {
        {Type::Invalid, "Invalid"}, {Type::Pistol, "Pistol"}, {Type::Glock, "Glock"}, {Type::Makarov, "Makarov"},
        {Type::Mauser, "Mauser"}, {Type::Pistole, "Pistole"}, {Type::Revolver, "Revolver"},
        {Type::Revolver_2, "Revolver_2"}, {Type::Revolver_3, "Revolver_3"}, {Type::Rhino, "Rhino"},
        {Type::Robocop, "Robocop"}, {Type::Stechkin, "Stechkin"}, {Type::Apx, "Apx"}, {Type::Apc9, "Apc9"},
        {Type::Mp5, "Mp5"}, {Type::Mp5_Moded, "Mp5_Moded"}, {Type::Scorpion, "Scorpion"}, {Type::Tac9, "Tac9"},
        {Type::Uzi, "Uzi"}, {Type::Vector, "Vector"}, {Type::Mp9, "Mp9"}, {Type::M12_Beretta, "M12_Beretta"},
        {Type::Mat49, "Mat49"}, {Type::P90, "P90"}, {Type::Blaster, "Blaster"}, {Type::Pulser, "Pulser"},
        {Type::Megaton, "Megaton"}, {Type::Sci_3, "Sci_3"}, {Type::Sci_4, "Sci_4"}, {Type::Sci_5, "Sci_5"},
        {Type::Sci_6, "Sci_6"}, {Type::Sci_7, "Sci_7"}, {Type::Sci_8, "Sci_8"}, {Type::Sci_9, "Sci_9"},
        {Type::M416, "M416"}, {Type::Akm, "Akm"}, {Type::Aug, "Aug"}, {Type::Famas, "Famas"},
        {Type::Scar_L, "Scar_L"}, {Type::Groza, "Groza"}, {Type::Tar21, "Tar21"}, {Type::Tommy_Gun, "Tommy_Gun"},
        {Type::QBZ, "QBZ"}, {Type::As_Val, "As_Val"}, {Type::Ultimate_0, "Ultimate_0"},
        {Type::Ultimate_1, "Ultimate_1"}, {Type::Ultimate_2, "Ultimate_2"},
        {Type::Ultimate_3_witcher, "Ultimate_3_witcher"}, {Type::Ultimate_4_gravity, "Ultimate_4_gravity"},
        {Type::Base_usps, "Base_usps"}, {Type::Base_deagle, "Base_deagle"}, {Type::Base_awm, "Base_awm"},
        {Type::Base_shuriken, "Base_shuriken"}, {Type::Base_batgun, "Base_batgun"}, {Type::Base_wand, "Base_wand"},
        {Type::Base_rick, "Base_rick"}, {Type::Base_crossbow, "Base_crossbow"}, {Type::Base_halo, "Base_halo"},
        {Type::Base_as_val, "Base_as_val"}, {Type::vip_bfg, "vip_bfg"}, {Type::vip_bazooka, "vip_bazooka"},
        {Type::vip_minigun, "vip_minigun"}, {Type::vip_echo, "vip_echo"}, {Type::bundle_dp, "bundle_dp"},
        {Type::bundle_arrow, "bundle_arrow"}, {Type::bundle_bumblebee, "bundle_bumblebee"},
        {Type::bundle_punisher, "bundle_punisher"}, {Type::bundle_winter_soldier, "bundle_winter_soldier"},
        {Type::bundle_epic, "bundle_epic"}, {Type::bundle_christmas, "bundle_christmas"},
    };
    // Stays empty when the id is not in the table, so a new gun id needs a row there to get a
    // name.
    std::string name;
    for (const auto& [t, n] : kNames)
        if (t == type) name = n;
    // `tolower` is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// ---- life ----

void Weapons::Awake() {
    _player = GetComponent<Player>();
    if (engine::Transform* targeting = _targeting.Get()) {
        _line = targeting->GetGameObject().GetComponentInChildren<engine::LineRenderer>(true);
        // Two points are the line's base shape. Some branches of UpdateTargeting write only the
        // points from index 1 on and leave point 0 as it stands.
        if (engine::LineRenderer* line = _line.Get()) line->SetPositionCount(2);
    }
    _defaultLayer = engine::Layers::Mask({"Default", "Explodable"});
    // Adopts guns already placed in the hierarchy, so a figure can work before CreateGuns runs.
    // They get an owner here but no record or skin.
    for (Gun* gun : GetGameObject().GetComponentsInChildren<Gun>(true)) {
        gun->SetOwner(&GetGameObject());
        _guns.emplace_back(gun);
    }
    if (!_guns.empty()) _rightGun = _guns.front();
}

void Weapons::OnEnable() {
    // The handler captures `this`, so the subscription is kept in a member and let go in
    // OnDisable; a disabled set does not react to skin events.
    skinSubscription_ = OnSkinUpdated.Subscribe([this](Type type) { CheckSkinUpdate(type); });
}

void Weapons::OnDisable() { skinSubscription_ = {}; }

void Weapons::Update() {
    engine::Transform* targeting = _targeting.Get();
    if (targeting && targeting->GetGameObject().ActiveInHierarchy()) UpdateTargeting();
}

// ---- equipping ----

void Weapons::UpdateWeapon(std::string_view layer, engine::Animator* animator) {
    UpdateWeapon(Var::GetCurrentWeapon(), layer, animator);
}

// Falls back to the Pistol for an unusable id, builds the guns, then tells the animator. The guns
// come first because the animator's values are read back from gun 0's record.
void Weapons::UpdateWeapon(Type type, std::string_view layer, engine::Animator* animator) {
    const GameResources* resources = GameResources::Instance();
    // An id the catalogue lacks arms the hero with the Pistol, as id 0 does. A stored selection
    // becomes the Pistol, so its warning comes once.
    if (type != Type::Invalid && resources && !resources->GetWeaponData(type)) {
        engine::Log::Warning("Weapons: the gun ", int(type), " is not in the catalogue; the Pistol is used");
        // Only the stored selection is rewritten. Asking for some other unknown gun, as a preview
        // may do, must not change what the player has selected.
        if (type == Var::GetCurrentWeapon()) Var::SetInt(Var::selected_weapon, int(Type::Pistol));
        type = Type::Pistol;
    }
    if (type == Type::Invalid) {
        Var::SetInt(Var::selected_weapon, int(Type::Pistol));
        type = Type::Pistol;
    }
    if (const WeaponData* record = resources ? resources->GetWeaponData(type) : nullptr) CreateGuns(*record, layer);
    if (!animator) return;
    // Without a gun 0 the two pose values keep their former state, but the weapon id below is
    // still set.
    if (const WeaponData* data = GetWeaponData()) {
        animator->SetFloat("WeaponType", float(int(data->configuration)));
        animator->SetFloat("2HandedRotation", data->animationType);
    }
    animator->SetInteger("Weapon_Id", int(type));
}

void Weapons::CreateGuns(const WeaponData& record, std::string_view layer) {
    CreateGuns(record, layer, GetPrefab(record), GetLeftHandPrefab(record));
}

// Replaces the whole set: the old gun objects are destroyed, one slot per gun is made, and each
// slot is filled in turn. The old guns go even when the new model is missing, so the hero ends up
// empty-handed rather than with the wrong gun.
void Weapons::CreateGuns(const WeaponData& record, std::string_view layer, const TemplatePtr& right,
                         const TemplatePtr& left) {
    for (const engine::Ref<Gun>& gun : _guns)
        if (Gun* g = gun.Get()) engine::Destroy(&g->GetGameObject());
    const int n = GunCount(record);
    // The slots start empty and keep their place: if one gun fails to build, its slot stays null
    // and the other keeps its index. Code that walks `_guns` must therefore test each entry.
    _guns.assign(std::size_t(n), {});
    _rightGun = {};
    if (!right) {
        engine::Log::Error("The gun '", record.name, "' has no model \"Prefabs/Guns/", record.resourceRightName,
                           "\"; the hero holds no gun");
        return;
    }
    for (int j = 0; j < n; ++j) {
        // Gun 0 goes to the right hand unless the record asks for the left; gun 1 goes to the
        // left. A pair thus has slot 0 right and slot 1 left, while a single gun with `useLeft`
        // has slot 0 in the left hand.
        engine::Transform* hand = (j == 0 && !record.useLeft) ? _rightHand.Get() : _leftHand.Get();
        // The left model is used only in the left hand and only if there is one; otherwise the
        // right model serves both hands.
        const bool rightModel = hand == _rightHand.Get() || !left;
        // A figure without that hand transform carries the gun on its own transform.
        engine::GameObject* made = Utilities::CreateObject(rightModel ? right.get() : left.get(),
                                                           hand ? hand : &GetTransform(), false, "Gun");
        if (!made) continue;
        Utilities::SetLayer(*made, layer);
        Gun* gun = made->GetComponent<Gun>();
        if (!gun) {
            engine::Log::Error("The gun model of '", record.name, "' carries no Gun; it cannot fire");
            continue;
        }
        gun->SetData(&record);
        gun->SetOwner(&GetGameObject());
        if (const Skin* skin = GetCurrentSkin(record)) gun->SetSkin(*skin);
        _guns[std::size_t(j)] = gun;
        if (j == 0) _rightGun = gun;
    }
}

// ---- skins ----

const Skin* Weapons::GetCurrentSkin() const {
    const WeaponData* data = GetWeaponData();
    return data ? GetCurrentSkin(*data) : nullptr;
}

void Weapons::UpdateSkin(const Skin& skin) {
    for (int i = 0; i < int(_guns.size()); ++i)
        if (Gun* gun = GunAt(i)) UpdateGunSkin(*gun, skin);
}

void Weapons::UpdateGunSkin(Gun& gun, const Skin& skin) { gun.SetSkin(skin); }

void Weapons::CheckSkinUpdate(Type type) {
    const WeaponData* data = GetWeaponData();
    if (!data || data->type != type) return;
    // The event names only the gun. The skin is looked up afresh from the stored choice, so that
    // choice has to be saved before the event is raised.
    if (const Skin* skin = GetCurrentSkin()) UpdateSkin(*skin);
}

// ---- shooting ----

Gun* Weapons::GunAt(int index) const {
    // The one bounds check for gun slots. Null covers an index out of range, a slot never filled
    // and a gun since destroyed.
    if (index < 0 || index >= int(_guns.size())) return nullptr;
    return _guns[std::size_t(index)].Get();
}

void Weapons::AdvanceGunIndex() {
    if (_guns.empty()) return;  // a set that never got guns: no shot
    // The modulo also repairs an index left from a larger set: index 1 from a pair becomes (1 + 1)
    // % 1 = 0 once a single gun is held.
    _currentGunIndex = (_currentGunIndex + 1) % int(_guns.size());
}

void Weapons::SetHeroTrigger(std::string_view name) {
    if (Player* player = _player.Get()) player->SetTrigger(name);
}

void Weapons::Shoot() {
    if (_guns.empty()) return;
    PullTrigger();
    // Every gun's charge glow restarts, not only the firing one's.
    for (int i = 0; i < int(_guns.size()); ++i)
        if (Gun* gun = GunAt(i))
            if (GunChargeEffect* charge = gun->GetComponent<GunChargeEffect>()) charge->Shoot();
}

// In one-bullet mode a pull fires one gun and plays the matching hand's animation; a pair takes
// turns. Otherwise all guns fire, or only gun 0 when `_shootSingleGun` is set, and no hero trigger
// is set here.
void Weapons::PullTrigger() {
    if (VorlixKit::gameConfig().shoot_one_bullet_enabled != 0) {
        if (_shootSingleGun) {
            if (Gun* gun = GunAt(0)) ShootGun(*gun, 0);
            SetHeroTrigger("ShootR");
        } else {
            // The index moves before the shot, so it names the gun that fired. From the initial 0,
            // a pair fires gun 1 first, then gun 0, then gun 1 again.
            AdvanceGunIndex();
            if (Gun* gun = GunAt(_currentGunIndex)) ShootGun(*gun, 0);
            SetHeroTrigger(_currentGunIndex != 0 ? "ShootL" : "ShootR");
        }
        return;
    }
    if (_shootSingleGun) {
        if (Gun* gun = GunAt(0)) ShootGun(*gun, 0);
        return;
    }
    // The slot number is passed as the order in the burst, so gun 1 starts one shot delay after
    // gun 0 and the two do not fire in step.
    for (int i = 0; i < int(_guns.size()); ++i)
        if (Gun* gun = GunAt(i)) ShootGun(*gun, i);
}

// Schedules the burst and returns; the bullets leave later through FireBullet. Bullet i waits
// delay * (orderIndex + i): with a delay of 0.1 s and 3 bullets, gun 0 fires at 0, 0.1 and 0.2 s,
// and gun 1 at 0.1, 0.2 and 0.3 s.
void Weapons::ShootGun(Gun& gun, int orderIndex) {
    if (!gun.HasBarrels()) return;
    const VorlixKitGameConfig& remote = VorlixKit::gameConfig();
    const int bullets = gun.GetBulletsPerShot();
    const Player* player = _player.Get();
    const bool held = player && player->GetAutomaticShotCount() > 0;
    const bool unscaled = remote.burst_ignore_timescale == 1;
    float delay = gun.GetShotDelay();
    // Only calls that follow the game's time scale are adjusted by the remote factor; an unscaled
    // burst keeps the gun's own delay.
    if (!unscaled) delay *= remote.burst_base_timescale;
    // Weak handles: a burst whose gun was replaced or whose hero is gone does nothing.
    const engine::Ref<Gun> gunRef(&gun);
    const engine::Ref<Weapons> self(this);
    for (int i = 0; i < bullets; ++i) {
        // The first bullet of a fresh pull flies exactly along the aim. Later bullets of the
        // burst, and all bullets while automatic fire is already running, are scattered. This is
        // decided at the pull, not when the bullet leaves.
        const bool spread = i > 0 || held;
        engine::Tweens::DelayedCall(delay * float(orderIndex + i), [gunRef, self, spread] {
            Gun* g = gunRef.Get();
            Weapons* w = self.Get();
            if (g && w) w->FireBullet(*g, spread);
        }, unscaled);
    }
}

void Weapons::FireBullet(Gun& gun, bool spread) {
    // The aim is read when the bullet leaves, so a burst follows the hero's aim as it moves.
    engine::Transform* targeting = _targeting.Get();
    Vector3 direction = targeting ? targeting->Right() : GetTransform().Right();
    if (spread) {
        const float s = GetSpreadAngle();
        // The angle is the full width of the cone, centred on the aim: 10 degrees gives a turn
        // between -5 and 5 about the z axis. The width comes from gun 0, whichever gun fires.
        const float angle = engine::Random::Range(-s / 2, s / 2);
        direction = engine::Quaternions::Euler(0, 0, angle) * direction;
    }
    gun.Shoot(direction, "PlayerProjectile", true);
    TapticEngine::TriggerLight();
    OnBulletFired.Invoke(gun.GetData());
}

void Weapons::OnNoAmmo() {
    if (VorlixKit::gameConfig().shoot_one_bullet_enabled != 0) {
        // Uses the same turn counter as a shot, so a dry pull also passes the turn on and a pair
        // clicks alternately.
        AdvanceGunIndex();
        if (Gun* gun = GunAt(_currentGunIndex)) gun->OnNoAmmo();
        return;
    }
    for (int i = 0; i < int(_guns.size()); ++i)
        if (Gun* gun = GunAt(i)) gun->OnNoAmmo();
}

// Shows or hides the aim and passes the state to each gun. Hiding the targeting object is also
// what stops the line's raycasts, since Update checks that it is active.
void Weapons::Enable(bool on) {
    if (engine::Transform* targeting = _targeting.Get()) {
        engine::GameObject& object = targeting->GetGameObject();
        object.SetActive(on);
        const int line = engine::Layers::NameToLayer("Line");
        // A negative result means the project has no such layer; the objects then keep the layer
        // they have.
        if (line >= 0) engine::Layers::SetRecursively(object, line);
    }
    for (int i = 0; i < int(_guns.size()); ++i)
        if (Gun* gun = GunAt(i)) {
            if (GunChargeEffect* charge = gun->GetComponent<GunChargeEffect>()) charge->Toggle(on);
            gun->OnWeaponToggled(on);
        }
}

void Weapons::SetTargetingRotation(float degrees) {
    if (engine::Transform* targeting = _targeting.Get())
        targeting->SetLocalRotation(engine::Quaternions::Euler(0, 0, degrees));
}

void Weapons::SwitchTargeting(bool lower) {
    engine::Transform* targeting = _targeting.Get();
    if (!targeting) return;
    Vector3 p = targeting->LocalPosition();
    // The sign is set from the absolute value rather than flipped, so repeated calls with the same
    // argument change nothing: 0.4 lowered twice is -0.4 both times.
    p.y = lower ? -std::abs(p.y) : std::abs(p.y);
    targeting->SetLocalPosition(p);
}

void Weapons::DropMag() {
    for (int i = 0; i < int(_guns.size()); ++i)
        if (Gun* gun = GunAt(i)) gun->DropMag();
}

void Weapons::PlayReload() {
    // Only gun 0 plays the sound, so a pair is heard once, although DropMag above acts on every
    // gun.
    if (Gun* gun = GunAt(0)) gun->PlayReloadSound();
}

bool Weapons::CanReload() const {
    Gun* gun = GunAt(0);
    return gun && gun->CanReload();
}

void Weapons::DisableGunAnimators() {
    for (int i = 0; i < int(_guns.size()); ++i)
        if (Gun* gun = GunAt(i))
            if (engine::Animator* a = gun->animator.Get()) a->SetEnabled(false);
}

// ---- queries ----

const Weapons::WeaponData* Weapons::GetWeaponData() const {
    // Gun 0 stands for the whole set, since CreateGuns gives all guns the same record. Null when
    // that slot is empty, and the queries below then return their own fallback values.
    Gun* gun = GunAt(0);
    return gun ? gun->GetData() : nullptr;
}

Weapons::Configuration Weapons::GetConfiguration() const {
    const WeaponData* data = GetWeaponData();
    return data ? data->configuration : Configuration::Double;
}

int Weapons::GetBullets() const {
    const WeaponData* data = GetWeaponData();
    return data ? GetMagazineSize(*data) : Player::kDefaultMagazineSize;
}

bool Weapons::IsAutomatic() const {
    const WeaponData* data = GetWeaponData();
    return data && IsAutomatic(*data);
}

float Weapons::GetShotDelay() const {
    Gun* gun = GunAt(0);
    return gun ? gun->GetShotDelay() : 0.1f;
}

float Weapons::GetSpreadAngle() const {
    Gun* gun = GunAt(0);
    return gun ? gun->GetSpreadAngle() : 0;
}

float Weapons::GetProjectileSpeed() const {
    Gun* gun = GunAt(0);
    TemplatePtr bullet = gun ? gun->bullet : nullptr;
    // A gun without its own bullet, or no gun at all, is measured by the common bullet.
    if (!bullet)
        if (GameResources* resources = GameResources::Instance()) bullet = resources->GetBullet("Bullet");
    // The speed is read from the template's prototype, so no bullet has to be created.
    const Projectile* projectile = bullet ? bullet->Prototype().GetComponent<Projectile>() : nullptr;
    return projectile ? projectile->speed : 0;
}

std::string Weapons::GetCurrentGunId() const {
    const WeaponData* data = GetWeaponData();
    return data ? TypeName(data->type) : std::string();
}

// ---- the aim line ----

struct AimHit {
    // Meaningful only after CheckHit returned true; a miss leaves it cleared.
    engine::RaycastHit hit;
    PhysicsEnvironment* ricochet = nullptr;  // the struck prop when it bounces bullets
};

bool Weapons::CheckHit(const Vector3& origin, const Vector3& direction, AimHit& out) const {
    static const std::uint32_t kEnvironment = engine::Layers::Mask({"PhysicsEnvironment"});
    // Cleared first because UpdateTargeting reuses one AimHit for the whole chain, and a miss must
    // not keep the last ricochet prop.
    out = {};
    if (!engine::Physics::Raycast(origin, direction, out.hit, kAimLength, _defaultLayer | kEnvironment,
                                  engine::QueryTriggerInteraction::Ignore))
        return false;
    // Any solid hit ends the ray, but `ricochet` is set only if the collider passes the layer
    // check and its rigidbody carries a PhysicsEnvironment with bouncing on. A plain wall
    // therefore returns true with `ricochet` null.
    if (engine::Collider* c = out.hit.collider; c && Projectile::CheckLayer(*c, "PhysicsEnvironment"))
        if (engine::Rigidbody* body = out.hit.rigidbody)
            if (PhysicsEnvironment* prop = body->GetComponent<PhysicsEnvironment>(); prop && prop->ricochet)
                out.ricochet = prop;
    return true;
}

void Weapons::UpdateTargeting() {
    engine::Transform* targeting = _targeting.Get();
    engine::LineRenderer* line = _line.Get();
    if (!targeting || !line) return;
    const engine::Transform& space = line->GetTransform();
    // Rays and reflections are worked out in world space, while the points are stored in the
    // line's own space, hence the inverse transforms below.
    Vector3 direction = targeting->Right();
    AimHit hit;
    if (!CheckHit(targeting->Position(), direction, hit)) {
        line->SetPositionCount(2);
        // Nothing in reach: a straight line of full length along the line's local x axis.
        line->SetPosition(1, {kAimLength, 0, 0});
        return;
    }
    if (!_multipleHitPoints) {
        if (hit.ricochet) {
            // Reflection mirrors the direction about the surface: (1, 0, 0) on a normal of (-0.71,
            // 0.71, 0) leaves as about (0, 1, 0). Only this first bounce is drawn in this mode,
            // with a tail 5 units long.
            const Vector3 reflected = glm::normalize(glm::reflect(direction, hit.hit.normal));
            const Vector3 p1 = space.InverseTransformPoint(hit.hit.point);
            line->SetPositionCount(3);
            line->SetPosition(1, p1);
            line->SetPosition(2, p1 + 5.0f * space.InverseTransformDirection(reflected));
        } else {
            line->SetPositionCount(2);
            line->SetPosition(1, {glm::distance(space.Position(), hit.hit.point), 0, 0});
        }
        return;
    }
    std::vector<Vector3> points{{0, 0, 0}};
    const Vector3 firstHit = hit.hit.point;
    // The list already holds the origin, so the test `<= 8` lets in exactly 8 ricochet points.
    // With the origin and the tail the line has at most 10 points.
    while (hit.ricochet && int(points.size()) <= kMaxRicochetPoints) {
        points.push_back(space.InverseTransformPoint(hit.hit.point));
        // Turned before the next ray is cast, so when the loop ends by a miss, a plain hit or the
        // limit, `direction` is already the way out of the last bounce.
        direction = glm::normalize(glm::reflect(direction, hit.hit.normal));
        // Started just off the surface, so that the ray does not find the prop it leaves.
        if (!CheckHit(hit.hit.point + direction * 1e-3f, direction, hit)) break;
    }
    // After a bounce the tail is a fixed 5 units and does not reach for the next surface. Without
    // a bounce the line runs straight to the first hit, at its distance from the line's origin.
    const Vector3 last = points.size() > 1
                             ? points.back() + 5.0f * space.InverseTransformDirection(direction)
                             : space.InverseTransformDirection(direction) * glm::distance(space.Position(), firstHit);
    points.push_back(last);
    // The count is set before the points so that each index written below exists.
    line->SetPositionCount(int(points.size()));
    for (int i = 0; i < int(points.size()); ++i) line->SetPosition(i, points[std::size_t(i)]);
}
