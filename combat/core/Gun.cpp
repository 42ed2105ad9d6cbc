/*
 * Fires bullets from a gun's barrels and answers for its stats, its dropped magazine and its
 * shells. The short Shoot and Miss both end in the three-argument Shoot, which goes barrel by
 * barrel: sound, bullet, launch, then muzzle flash, shell, kill trackers and animation. Firing and
 * aiming both go through HasBarrels, which renews the barrel list when it has run empty. Stats
 * come from `_data`, with plain defaults while there is none; the shot delay and the spread also
 * follow the remote settings.
 */
#include "combat/core/Gun.h"

#include <cmath>
#include <string>

#include "combat/core/GunKillTracker.h"
#include "combat/core/IProjectileCreator.h"
#include "combat/core/Projectile.h"
#include "combat/core/Shell.h"
#include "combat/core/WeaponSkin.h"
#include "combat/core/Weapons.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "foundation/GameResources.h"
#include "foundation/TransformExtensions.h"
#include "foundation/Utilities.h"
#include "foundation/VorlixKit.h"

using engine::Vector3;

// Looks up the gun type's number as a key in a JSON object. With {"1": 0.25} the type of value 1
// gets a delay of 0.25 and the result is true. For another type, a value that is no number, a
// negative one or broken text, `delay` keeps what the caller put in it.
bool OverrideShotDelay(std::string_view text, WeaponType type, float& delay) {
    if (text.empty()) return false;
    const engine::Json json = engine::ParseJson(text);
    if (json.is_discarded() || !json.is_object()) return false;
    const auto it = json.find(std::to_string(int(type)));
    if (it == json.end() || !it->is_number()) return false;
    const float value = it->get<float>();
    if (!std::isfinite(value) || value < 0) return false;
    delay = value;
    return true;
}

void Gun::Init() {
    InitBerrels();
    engine::Transform& root = GetTransform();
    // A child that is not found leaves its ref empty: DropMag then does nothing, and PushShell
    // throws the shell from the gun's own transform.
    _mag = TransformExtensions::FindDeepChild(root, "Mag");
    _shellSpawn = TransformExtensions::FindDeepChild(root, "ShellSpawn");
    _anchor = TransformExtensions::FindDeepChild(root, "Ancer");
}

// Barrels already listed win over the search: "ShootPoint" is looked for only when no living
// barrel is left, so a gun with several barrels that loses one goes on with the rest.
void Gun::InitBerrels() {
    std::erase_if(barrels, [](const engine::Ref<engine::Transform>& b) { return !b.Get(); });
    if (!barrels.empty()) return;
    if (engine::Transform* point = TransformExtensions::FindDeepChild(GetTransform(), "ShootPoint"))
        barrels.emplace_back(point);
}

bool Gun::HasBarrels() {
    InitBerrels();
    if (!barrels.empty()) return true;
    // Logged once, as each shot and each aim asks again.
    if (!loggedNoBarrels_)
        engine::Log::Error("The gun '", GetGameObject().Path(),
                           "' has no barrels and no child \"ShootPoint\"; it neither fires nor aims");
    loggedNoBarrels_ = true;
    return false;
}

engine::Transform* Gun::GetForword() {
    if (!HasBarrels()) return nullptr;
    // HasBarrels has just dropped the dead refs, so the front one exists and is alive.
    return barrels.front().Get();
}

void Gun::Shoot(Vector3 direction, std::string_view layer, bool resetZ) {
    if (!HasBarrels()) return;
    for (int b = 0; b < int(barrels.size()); ++b) {
        engine::Transform* barrel = barrels[std::size_t(b)].Get();
        if (!barrel) continue;
        // Keeps the shot in the XY plane: (0.6, 0.2, 0.3) becomes (0.6, 0.2, 0). The length is not
        // restored here.
        if (resetZ) direction.z = 0;
        // Only the player's layer adds PlayerShotAddon to the shot. The sound comes before the
        // bullet is made, so a barrel that fails to make one is still heard, but gives no flash,
        // shell or animation.
        if (layer == "PlayerProjectile") PlayShotSound();
        else if (shotSfx) shotSfx->Play();
        Projectile* projectile = CreateBullet(layer, b);
        if (!projectile) continue;
        LaunchBullet(*projectile, barrel->GetGameObject(), direction);
        if (muzzle)
            if (engine::GameObject* flash = Utilities::CreateObject(muzzle.get(), barrel, false, "Projectile"))
                engine::Destroy(flash, kMuzzleLife);
        PushShell();
        // Told after the launch, so the trackers receive a projectile that already has its owner
        // and damage.
        for (GunKillTracker* tracker : GetGameObject().GetComponents<GunKillTracker>()) tracker->OnShoot(*projectile);
        if (engine::Animator* a = animator.Get()) a->SetTrigger("shoot");
    }
}

// Later choices replace earlier ones: the gun's own bullet, then that of a projectile creator on
// the same object, then `secondaryBullet` for barrels after the first. With both a creator and a
// secondary bullet, barrel 0 fires the creator's and barrel 1 the secondary. The shared "Bullet"
// is used only if all this leaves nothing.
Projectile* Gun::CreateBullet(std::string_view layer, int barrel) {
    TemplatePtr chosen = bullet;
    if (IProjectileCreator* creator = GetComponent<IProjectileCreator>()) chosen = creator->GetProjectilePrefab();
    if (barrel > 0 && secondaryBullet) chosen = secondaryBullet;
    if (!chosen)
        if (GameResources* resources = GameResources::Instance()) chosen = resources->GetBullet("Bullet");
    if (!chosen) {
        engine::Log::Error("The gun '", GetGameObject().Path(), "' has no bullet and there is no \"Bullet\"");
        return nullptr;
    }
    return CreateProjectile(*chosen, layer);
}

Projectile* Gun::CreateProjectile(const engine::Template& original, std::string_view layer) {
    engine::GameObject* made = Utilities::CreateObject(&original, layer);
    Projectile* projectile = made ? made->GetComponent<Projectile>() : nullptr;
    if (made && !projectile) {
        engine::Log::Error("The bullet '", original.Path(), "' of the gun '", GetGameObject().Path(),
                           "' carries no Projectile; add one to the template");
        // Without a Projectile nothing could launch the object, and it would stay behind in the
        // scene.
        engine::Destroy(made);
    }
    return projectile;
}

void Gun::OnCollisionEnter(const engine::Collision& collision) {
    // A slow touch stays silent; the speed limit is the one named in Shell.
    if (gunDropSfx && glm::length(collision.relativeVelocity) > Shell::kSoundSpeed) gunDropSfx->Play();
}

// Without `_data` the bullet does 1 damage and keeps its own force multiplier. The multiplier is
// set before Shoot so that it is in place when the bullet leaves.
void Gun::LaunchBullet(Projectile& projectile, engine::GameObject& barrel, const Vector3& direction) {
    float damage = 1;
    if (_data) {
        projectile.SetForceMultiplier(_data->forceMultiplier);
        damage = float(Weapons::GetDamage(*_data));
    }
    projectile.Shoot(barrel, direction, _owner.Get(), damage);
}

void Gun::Shoot(std::string_view /*layer*/) {
    // The bullet goes on the "Projectile" layer whatever layer is passed, so PlayerShotAddon is
    // not heard on this path.
    if (engine::Transform* first = GetForword()) Shoot(first->Forward(), "Projectile", true);
}

void Gun::Miss(const Vector3& offset) {
    // The z is kept so that the offset can lead the shot out of the XY plane: forward (1, 0, 0)
    // with offset (0, 0, 0.5) fires along (1, 0, 0.5).
    if (engine::Transform* first = GetForword()) Shoot(first->Forward() + offset, "Gun", false);
}

void Gun::PointTo(const Vector3& position) {
    // Only the first barrel turns, but the short Shoot takes its direction from that one for all
    // barrels.
    if (engine::Transform* first = GetForword()) first->LookAt(position);
}

// Shoot fires one bullet per barrel and reads neither this count nor the spread angle; both are
// left to the caller.
int Gun::GetBulletsPerShot() const { return _data ? Weapons::GetBulletCount(*_data) : 1; }

float Gun::ShotDelay() const {
    if (!_data) return 0.1f;
    float delay = _data->delayBetweenShot;
    // The result can be ignored, as a failed override leaves the catalogue's delay in place.
    OverrideShotDelay(VorlixKit::gameConfig().override_shot_delay, _data->type, delay);
    return delay;
}

float Gun::GetSpreadAngle() const {
    if (!_data) return 0;
    const VorlixKitGameConfig& remote = VorlixKit::gameConfig();
    switch (_data->category) {
    case WeaponCategory::Automatic: return remote.spread_angle_automatic;
    case WeaponCategory::SMG: return remote.spread_angle_smg;
    default: return 0;
    }
}

float Gun::GetDamage() const { return _data ? float(Weapons::GetDamage(*_data)) : 1.0f; }

void Gun::SetSkin(const Skin& skin) {
    engine::MeshRenderer* renderer = GetGameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    if (!renderer) return;
    // An empty name leaves that part as it is, so a skin may change the mesh or the texture alone.
    if (!skin._mesh.empty()) renderer->mesh = skin._mesh;
    if (!skin._texture.empty()) renderer->GetMaterial().SetTexture("_MainTex", skin._texture);
}

void Gun::DropMag() {
    engine::Transform* mag = _mag.Get();
    if (!mag) return;
    // Loaded when the first magazine drops and kept in the gun for the next ones.
    if (!magazine) magazine = engine::Resources::Load<engine::Template>(kDefaultMagazine);
    if (!magazine) return;
    // Multiplied from the left, the random turn of up to 15 degrees is about the world's vertical
    // axis, not the magazine's own.
    const engine::Quaternion rotation =
        engine::Quaternions::Euler(0, engine::Random::Range(0.0f, 15.0f), 0) * mag->Rotation();
    engine::GameObject* made = engine::Instantiate(magazine.get(), mag->Position(), rotation, nullptr);
    if (!made) return;
    for (engine::Rigidbody* body : made->GetComponentsInChildren<engine::Rigidbody>(true))
        body->AddForce(mag->Up() * (engine::Random::Value() * 3 - 10), engine::ForceMode::Impulse);
    engine::Destroy(made, kDropLife);
}

void Gun::PushShell() {
    if (!shell) return;
    engine::Transform* spawn = _shellSpawn.Get();
    engine::Transform& at = spawn ? *spawn : GetTransform();
    engine::GameObject* made = engine::Instantiate(shell.get(), at.Position(), at.Rotation(), nullptr);
    if (!made) return;
    Utilities::SetLayer(*made, "Environment");
    if (engine::Rigidbody* body = made->GetComponent<engine::Rigidbody>())
        body->AddForce(3.0f * GetTransform().Forward() + 3.0f * GetTransform().Right(), engine::ForceMode::Impulse);
    engine::Destroy(made, kDropLife);
}

void Gun::OnNoAmmo() {
    if (noAmmo) noAmmo->Play();
}

void Gun::PlayShotSound() {
    if (shotSfx) shotSfx->Play();
    if (PlayerShotAddon) PlayerShotAddon->Play();
}

void Gun::PlayReloadSound() {
    if (gunReloadSound) gunReloadSound->Play();
}

void Gun::SetOwner(engine::GameObject* owner) { _owner = owner; }
// Null once the owner is destroyed, since only a Ref is held; LaunchBullet passes the same value
// on to the projectile.
engine::GameObject* Gun::GetOwner() const { return _owner.Get(); }
