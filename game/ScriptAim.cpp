#include "game/ScriptAim.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "combat/core/Gun.h"
#include "combat/core/PhysicsEnvironment.h"
#include "combat/core/Projectile.h"
#include "combat/core/Threat.h"
#include "combat/core/Weapons.h"
#include "combat/hazards/Explosive.h"
#include "combat/spots/Hostage.h"
#include "combat/traps/Traps.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "foundation/VorlixKit.h"
#include "game/Gameplay.h"
#include "level/hero/Player.h"
#include "level/modifiers/TimeMod.h"
#include "level/path/PathSegment.h"
#include "screens/UIController.h"

using engine::Vector2;
using engine::Vector3;

namespace ScriptAim {
namespace {

constexpr float kDefaultReach = 7.5f;   // the bullets' flyDistance when the gun names none
constexpr float kDefaultRadius = 0.08f;  // the bullets' ball when the gun names none
constexpr float kHostageMargin = 0.15f;  // a hostage this close to the line is in the way

// The target of the last shot and the game time its bullet reaches it.
constexpr float kOneShotLives = 1;  // an enemy with more lives is shot at without waiting
const void* pendingTarget = nullptr;
double pendingUntil = 0;

bool LivingHostage(const engine::Collider& collider) {
    const Hostage* hostage = collider.GetComponentInParent<Hostage>();
    return hostage && hostage->IsAlive();
}

// A blast of `explosive` would catch a living hostage.
bool BlastTakesHostage(const Explosive& explosive) {
    for (const engine::Collider* c : engine::Physics::OverlapSphere(explosive.GetTransform().Position(), explosive.radius,
                                                                    engine::Physics::AllLayers,
                                                                    engine::QueryTriggerInteraction::Collide))
        if (LivingHostage(*c)) return true;
    return false;
}

// The gun's bullet, or null.
const Projectile* Bullet(const Gun& gun) {
    return gun.bullet ? gun.bullet->Prototype().GetComponent<Projectile>() : nullptr;
}

// How far the gun's bullets do harm.
float Reach(const Gun& gun) {
    const Projectile* bullet = Bullet(gun);
    return bullet && bullet->flyDistance > 0 ? bullet->flyDistance : kDefaultReach;
}

float BulletSpeed(const Gun& gun) {
    const Projectile* bullet = Bullet(gun);
    return bullet && bullet->speed > 0 ? bullet->speed : 50;
}

float BulletRadius(const Gun& gun) {
    const Projectile* bullet = Bullet(gun);
    const auto* ball = bullet ? bullet->GetComponent<engine::SphereCollider>() : nullptr;
    return ball && ball->radius > 0 ? ball->radius : kDefaultRadius;
}

}  // namespace

Shot Cast(const Vector3& origin, const Vector3& direction, float reach) {
    // Read on each call: the layer names are the booted game's.
    const std::uint32_t mask =
        engine::Layers::Mask({"Default", "Enemy", "Explodable", "PhysicsEnvironment", "Hittable"});
    Shot shot;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(origin, direction, reach, mask, engine::QueryTriggerInteraction::Collide)) {
        const engine::Collider& collider = *hit.collider;
        if (Projectile::CheckLayer(collider, "Default")) {
            if (collider.isTrigger) continue;
            break;
        }
        if (Projectile::CheckLayer(collider, "Enemy")) {
            const Threat* threat = collider.GetComponentInParent<Threat>();
            if (!threat || !threat->IsAlive()) continue;
            if (LivingHostage(collider)) return {std::nullopt, 0, true};
            if (!shot.target) shot = {hit.point, hit.distance, false, threat, threat->lives > kOneShotLives};
            continue;
        }
        // A prop stops the bullet or bounces it where the line cannot tell. A loose one that hurts
        // whom it falls on is shot to push it onto the enemy past it: his own shots pass it.
        if (Projectile::CheckLayer(collider, "PhysicsEnvironment")) {
            const PhysicsEnvironment* prop = collider.GetComponentInParent<PhysicsEnvironment>();
            if (prop && prop->canKillOnFall && !prop->ricochet && !shot.target)
                shot = {hit.point, hit.distance, false, prop, true};
            break;
        }
        // "Explodable" and "Hittable": a live one takes the bullet.
        const Hittable* target = collider.GetComponentInParent<Hittable>();
        if (!target) {
            const engine::Rigidbody* body = collider.attachedRigidbody();
            target = body ? body->GetComponent<Hittable>() : nullptr;
        }
        if (!target || target->IsDone()) continue;
        // A spent arrow trap still takes bullets, for nothing.
        if (const auto* trap = dynamic_cast<const ArrowShooter*>(target); trap && trap->LoadedCount() == 0) break;
        if (const auto* explosive = dynamic_cast<const Explosive*>(target); explosive && BlastTakesHostage(*explosive))
            return {std::nullopt, 0, true};
        if (!shot.target) shot = {hit.point, hit.distance, false, target, true};
        break;
    }
    return shot;
}

// A shop's screen is open at a shop stop: the run waits for the player to leave it.
static bool ShopOpen() {
    const UIController* ui = UIController::Instance();
    if (!ui) return false;
    for (const UI id : {UI::Shop, UI::ChestRoom, UI::SecretShop, UI::Slots, UI::BonusShop})
        if (const UIPanel* panel = ui->GetPanel<UIPanel>(id); panel && panel->GetGameObject().ActiveInHierarchy())
            return true;
    return false;
}

std::optional<Vector2> Aim(Vector2 fallback, bool menuOnly) {
    Gameplay* gameplay = Gameplay::Instance();
    Player* hero = gameplay ? gameplay->GetPlayer() : nullptr;
    if (!hero || gameplay->GetState() != Gameplay::State::Moving || !hero->IsAlive() || ShopOpen()) return fallback;
    if (menuOnly) return std::nullopt;
    if (engine::Input::IsOverGui(fallback)) return std::nullopt;  // a run's taps never press the HUD
    const Weapons* weapons = hero->GetComponent<Weapons>();
    const engine::Transform* targeting = weapons ? weapons->_targeting.Get() : nullptr;
    if (!hero->canShoot || !targeting) return std::nullopt;

    // Each gun fires along the line from its first barrel, in the plane z = 0 (as Gun::Shoot does); a
    // spread reaches half its angle either side. A bullet is a ball: rays along its rim find what
    // it strikes, and rays a little wider keep it clear of hostages.
    Vector3 direction = targeting->Right();
    direction.z = 0;
    if (glm::length(direction) < 1e-4f) return std::nullopt;
    direction = glm::normalize(direction);
    const float halfSpread = weapons->GetSpreadAngle() / 2;
    const Vector3 up = glm::normalize(glm::cross(Vector3(0, 0, 1), direction)), depth(0, 0, 1);
    // The guns of a pull and the bullets of a burst leave one after another (Weapons::ShootGun),
    // while the hero runs on: the last one flies up to this much further. An unscaled delay passes
    // in real time while the hero runs at the time scale: taken at time scale 1, it put a captive
    // well past the reach in the way of every burst, and the aimed player let the enemies before
    // him shoot.
    const VorlixKitGameConfig& remote = VorlixKit::gameConfig();
    const int guns = int(weapons->Guns().size());
    std::optional<Vector3> target;
    const void* struck = nullptr;
    bool tough = false;
    float flight = 0;
    for (const engine::Ref<Gun>& ref : weapons->Guns()) {
        Gun* gun = ref.Get();
        const engine::Transform* barrel = gun ? gun->GetForword() : nullptr;
        if (!barrel) continue;
        Vector3 origin = barrel->Position();
        origin.z = 0;  // where Projectile::Shoot starts a bullet
        const float delay = gun->GetShotDelay() * (remote.burst_ignore_timescale == 1 ? 1 : remote.burst_base_timescale);
        const float run = hero->GetSpeed() * (remote.burst_ignore_timescale == 1 ? engine::Time::TimeScale() : 1);
        const float later = run * delay * float(guns - 1 + std::max(0, gun->GetBulletsPerShot() - 1));
        const float reach = Reach(*gun), radius = BulletRadius(*gun);
        for (const float angle : {0.0f, halfSpread, -halfSpread}) {
            const Vector3 along = engine::Quaternions::Euler(0, 0, angle) * direction;
            for (const float r : {radius, kHostageMargin})
                for (const Vector3& offset : {Vector3(0, 0, 0), up * r, -up * r, depth * r, -depth * r}) {
                    const Shot shot = Cast(origin + offset, along, reach + std::max(0.0f, later));
                    if (shot.hostage) return std::nullopt;
                    if (angle == 0 && r == radius && !target && shot.target && shot.distance <= reach) {
                        target = shot.target;
                        struck = shot.what;
                        tough = shot.tough;
                        flight = shot.distance / BulletSpeed(*gun) + delay * float(guns);
                    }
                }
        }
    }

    // A time stop waits for a tap: a safe shot along the line frees it.
    const PathSegment* segment = hero->GetCurrentSegment();
    const TimeMod* stop = segment ? segment->GetComponent<TimeMod>() : nullptr;
    if (!target) return stop && stop->timeStopEnabled ? std::optional<Vector2>(fallback) : std::nullopt;
    // A bullet on its way to this target: wait for it (a hit target that lives on is shot again).
    const double now = engine::Time::Elapsed();
    if (!tough && struck == pendingTarget && now < pendingUntil) return std::nullopt;
    pendingTarget = struck;
    pendingUntil = now + flight * 0.25;

    // The target's own point when it is on screen and clear of the HUD; the script's point else.
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return fallback;
    const Vector3 screen = camera->WorldToScreenPoint(*target);
    const Vector2 point(screen.x, screen.y);
    const bool onScreen = screen.z > 0 && point.x > 0 && point.y > 0 && point.x < float(engine::Screen::Width()) &&
                          point.y < float(engine::Screen::Height());
    return onScreen && !engine::Input::IsOverGui(point) ? point : fallback;
}

void Install() { engine::Input::SetAimHint(&Aim); }

void Reset() {
    engine::Input::SetAimHint(nullptr);
    pendingTarget = nullptr;
    pendingUntil = 0;
}

}  // namespace ScriptAim
