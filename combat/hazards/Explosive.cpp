/*
 * Hits, mines and chained blasts all lead to GoOff, which takes effect once per object: Explode
 * plays the effects and sends the events, AreaDamageEnemies deals the damage, and then the object
 * is destroyed. A hit only starts a routine that waits a frame or a delay, so chains spread over
 * time instead of recursing. Baloon and Implosion have their own area damage, and Implosion its
 * own force. Mine skips the routine and calls GoOff from its proximity check.
 */
#include "combat/hazards/Explosive.h"

#include <unordered_set>

#include "combat/core/Threat.h"
#include "combat/enemies/HumanEnemy.h"
#include "combat/hazards/DestroyableIndicator.h"
#include "combat/hazards/HazardLog.h"
#include "combat/spots/EnemySpot.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Tweens.h"
#include "level/hero/Player.h"
#include "level/path/PathSegment.h"

namespace {

constexpr float kForceSpread = 0.2f;    // a push is power x [0.8, 1.2]
constexpr float kCentreJitter = 0.5f;   // particles are pushed from a shifted centre
constexpr float kEnvironmentLift = 2;
constexpr float kEnemyRadiusScale = 1.25f;
constexpr float kEnemyLift = 2.5f;

float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(Explosive::Random()); }

bool OnLayer(const engine::Collider& collider, int layer) {
    return layer >= 0 && collider.GetGameObject().Layer() == layer;
}

}  // namespace

// Created and seeded on first use. ResetStatics reseeds this same generator, so references to it
// stay valid.
std::mt19937& Explosive::Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void Explosive::ResetStatics() { Random().seed(std::random_device{}()); }

void Explosive::Awake() { _collider = engine::Ref<engine::Collider>(GetComponentInChildren<engine::Collider>()); }

bool Explosive::OnHit(Projectile& projectile) {
    done = true;
    // With tracking on, a hit sends two events: this one with the projectile, and one with null
    // when the blast happens.
    if (trackExplosions) SendOnHitEvent(&projectile);
    OnHit(0.0f);
    return true;
}

void Explosive::OnHit(float delay) {
    // On an inactive object or a disabled component no routine starts, so the hit causes no blast.
    if (IsActiveAndEnabled()) engine::Routines::Start(*this, ExplodeWithDelay(delay));
}

engine::Routine Explosive::ExplodeWithDelay(float delay) {
    // Even a zero delay waits one frame, which keeps the blast out of the projectile's own hit
    // handling.
    if (delay > 0)
        co_await engine::Seconds(delay);
    else
        co_await engine::NextFrame();
    GoOff();
}

void Explosive::GoOff() {
    // Two routines resuming in one frame still set it off once.
    if (_exploded) return;
    // Set before Explode, so a listener or a damaged neighbour that leads back here finds it
    // already done.
    _exploded = true;
    Explode();
    AreaDamageEnemies(GetTransform().Position());
    // Comes last because the damage step passes this object to the threats and reads its radius
    // and power.
    engine::Destroy(&GetGameObject());
}

void Explosive::Explode() {
    // Switched off before the effects appear and before the area query looks for colliders around
    // the same point.
    if (engine::Collider* own = _collider.Get()) own->SetEnabled(false);
    const engine::Vector3 at = GetTransform().Position();
    if (explosionEffect)
        if (engine::GameObject* effect = engine::Instantiate(explosionEffect.get(), at, engine::Quaternion(1, 0, 0, 0), nullptr))
            engine::Destroy(effect, kEffectLife);
    // Unlike the effect above, these pieces get no removal timer here.
    if (destroyable) engine::Instantiate(destroyable.get(), at, engine::Quaternion(1, 0, 0, 0), nullptr);
    if (boomSfx) boomSfx->Play();
    if (DestroyableIndicator* hint = GetComponentInChildren<DestroyableIndicator>()) hint->Save();
    LogWentOff(*this);
    OnExploded.Invoke(this);
    if (trackExplosions) SendOnHitEvent(nullptr);
}

// One sphere query serves threats, neighbouring explosives, loose particles and the environment.
// The returned list is the query's result from before the damage, so an entry may have been
// destroyed since.
std::vector<engine::Collider*> Explosive::AreaDamageEnemies(const engine::Vector3& position) {
    std::vector<engine::Collider*> found = engine::Physics::OverlapSphere(position, radius);
    const int particles = engine::Layers::NameToLayer("PhysicsParticle");
    const int environment = engine::Layers::NameToLayer("Environment");
    // Keyed by object, so a threat with several colliders is damaged once. The set is shared
    // between the cases: an object already handled as a threat is not also chained or pushed as
    // environment. Particles bypass it and are pushed per collider.
    std::unordered_set<const engine::GameObject*> handled;
    // Damage can destroy objects; the colliders are read through references.
    std::vector<engine::Ref<engine::Collider>> refs(found.begin(), found.end());
    for (const engine::Ref<engine::Collider>& ref : refs) {
        engine::Collider* collider = ref.Get();
        if (!collider) continue;
        if (Threat* threat = collider->GetComponentInParent<Threat>(); threat && handled.insert(&threat->GetGameObject()).second)
            threat->Damage(*this);
        // The damage just dealt may have destroyed this very collider, so it is checked again
        // before further use.
        if (!ref.Get()) continue;
        // Looked up on the collider's own object, not on its parents. OnHit merely schedules the
        // neighbour: with a delay of 0.1, a row of three goes off at about 0, 0.1 and 0.2 s.
        if (Explosive* other = collider->GetGameObject().GetComponent<Explosive>();
            other && other != this && handled.insert(&other->GetGameObject()).second)
            other->OnHit(nextExplosionDelay);
        engine::Rigidbody* body = collider->attachedRigidbody();
        if (!body) continue;
        if (OnLayer(*collider, particles)) {
            // Each particle gets its own centre, up to 0.5 off on each axis, and its own strength,
            // 80 to 120 for a power of 100, so a heap scatters unevenly.
            const engine::Vector3 jitter{Uniform(-kCentreJitter, kCentreJitter), Uniform(-kCentreJitter, kCentreJitter),
                                         Uniform(-kCentreJitter, kCentreJitter)};
            body->AddExplosionForce(power * Uniform(1 - kForceSpread, 1 + kForceSpread), position + jitter, radius, 0);
        } else if (OnLayer(*collider, environment) && handled.insert(&body->GetGameObject()).second) {
            body->AddExplosionForce(power * Uniform(1 - kForceSpread, 1 + kForceSpread), position, radius,
                                    kEnvironmentLift);
        }
    }
    return found;
}

engine::Vector3 Explosive::ExplosionCentre() const { return GetTransform().Position(); }

void Explosive::ApplyForce(Threat& killed) {
    const engine::Vector3 at = GetTransform().Position();
    // The wider radius, 5 for a blast of 4, also reaches limbs that lie a little outside the
    // damage sphere.
    for (engine::Rigidbody* body : killed.GetGameObject().GetComponentsInChildren<engine::Rigidbody>())
        body->AddExplosionForce(power, at, radius * kEnemyRadiusScale, kEnemyLift);
}

// ---- mine ----

void Mine::FixedUpdate() {
    // Keeps a mine that has gone off from pushing the hero again.
    if (HasExploded()) return;
    std::uint32_t mask = 0;  // read each step: the layer names may load after the first
    for (const char* name : {"Enemy", "Player"})
        if (const int layer = engine::Layers::NameToLayer(name); layer >= 0) mask |= 1u << layer;
    const std::vector<engine::Collider*> near =
        engine::Physics::OverlapSphere(GetTransform().Position(), proximityRadius, mask);
    bool trigger = false;
    for (engine::Collider* collider : near) {
        if (Player* hero = collider->GetComponentInParent<Player>()) {
            // The loop has no early exit, so the hero is told even when an enemy is listed first.
            // This happens once per hero collider in range.
            hero->OnExplosion(GetTransform().Position(), power, radius);
            trigger = true;
        } else if (collider->GetComponentInParent<Threat>()) {
            trigger = true;
        }
    }
    // Waits until the loop is over, because the blast can destroy colliders that are still in the
    // list.
    if (trigger) GoOff();
}

// ---- balloon ----

void Baloon::Start() {
    _rb = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    _spot = engine::Ref<EnemySpot>(GetComponentInChildren<EnemySpot>());
    _animator = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>());
    engine::Transform& t = GetTransform();
    const engine::Ref<engine::Transform> self(&t);
    const float start = t.Position().y;
    // Writes only the height and reads x and z afresh, so other sideways movement is kept. From a
    // start of 2 with floatingY 0.5 it swings between 2 and 2.5 in world space, kBobTime each way.
    _bob = engine::Tweens::FromTo(
               [self](float y) {
                   if (engine::Transform* s = self.Get()) {
                       engine::Vector3 p = s->Position();
                       p.y = y;
                       s->SetPosition(p);
                   }
               },
               start, start + floatingY, kBobTime)
               .SetEase(engine::Ease::InOutSine)
               .SetLoops(-1, engine::LoopType::Yoyo)
               .SetTarget(&t);
}

void Baloon::LateUpdate() {
    // The spot may not have its enemy yet at Start, so this retries every frame until a rider
    // exists, then sets the pose once.
    if (_init) return;
    const EnemySpot* spot = _spot.Get();
    Enemy* rider = spot ? spot->GetEnemy() : nullptr;
    if (!rider) return;
    _init = true;
    rider->SetBool("On_Hook", false);
    rider->SetBool("OnBaloon", true);
}

void Baloon::Update() {
    if (_flyAway) return;
    EnemySpot* spot = _spot.Get();
    // Flight begins when the spot is no longer active, by its own state or through the hierarchy.
    // Without a spot the balloon keeps bobbing.
    if (!spot || (spot->IsActive() && spot->GetGameObject().ActiveInHierarchy())) return;
    _flyAway = true;
    // The bob sets the height directly and would fight the physics, so it ends before the body is
    // released.
    _bob.Kill();
    if (engine::Rigidbody* body = _rb.Get()) {
        // Cleared before the push, since forces do not move a kinematic body.
        body->isKinematic = false;
        body->AddForce({0, kFlyAwayAcceleration, 0}, engine::ForceMode::Acceleration);
    }
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("BaloonUp");
}

void Baloon::HideWithSpot() { GetGameObject().SetActive(false); }

bool Baloon::OnHit(Projectile& projectile) {
    if (_burst) return false;
    _burst = true;
    // The blast comes a frame later at the earliest, which leaves time to move the spot out before
    // the balloon is destroyed with its children.
    Explosive::OnHit(projectile);
    // The rider's spot outlives the balloon, under the path segment that holds it.
    if (EnemySpot* spot = _spot.Get())
        if (PathSegment* segment = GetComponentInParent<PathSegment>()) spot->GetTransform().SetParent(&segment->GetTransform(), true);
    return false;
}

std::vector<engine::Collider*> Baloon::AreaDamageEnemies(const engine::Vector3& position) {
    // Affects enemies only: neighbouring explosives are not set off and loose bodies are not
    // pushed.
    std::vector<engine::Collider*> found = engine::Physics::OverlapSphere(position, radius);
    std::vector<engine::Ref<engine::Collider>> refs(found.begin(), found.end());
    // Once per collider: an enemy with several colliders in the sphere is hit several times.
    for (const engine::Ref<engine::Collider>& ref : refs)
        if (engine::Collider* collider = ref.Get())
            if (Enemy* enemy = collider->GetComponentInParent<Enemy>()) enemy->Damage(*this);
    return found;
}

// ---- implosion ----

std::vector<engine::Collider*> Implosion::AreaDamageEnemies(const engine::Vector3& position) {
    std::vector<engine::Collider*> found = engine::Physics::OverlapSphere(position, radius);
    // The pointers are only compared, so an entry may outlast its enemy. Threats that are not
    // human enemies are passed over.
    std::unordered_set<const HumanEnemy*> handled;
    std::vector<engine::Ref<engine::Collider>> refs(found.begin(), found.end());
    for (const engine::Ref<engine::Collider>& ref : refs)
        if (engine::Collider* collider = ref.Get())
            if (HumanEnemy* enemy = collider->GetComponentInParent<HumanEnemy>(); enemy && handled.insert(enemy).second)
                enemy->Damage(*this);
    return found;
}

void Implosion::ApplyForce(Threat& killed) {
    if (HumanEnemy* enemy = dynamic_cast<HumanEnemy*>(&killed)) Pull(*enemy, GetTransform().Position());
}

void Implosion::Pull(HumanEnemy& enemy, const engine::Vector3& centre) {
    // Gravity goes off on every body found, not just the pulled one, so the rest of the figure
    // does not drag downwards.
    for (engine::Rigidbody* body : enemy.GetGameObject().GetComponentsInChildren<engine::Rigidbody>())
        body->useGravity = false;
    if (int(enemy._particleSpawnPoints.size()) <= kPulledBone) return;
    engine::Transform* bone = enemy._particleSpawnPoints[kPulledBone].Get();
    engine::Rigidbody* body = bone ? bone->GetGameObject().GetComponent<engine::Rigidbody>() : nullptr;
    if (!body) return;
    const engine::Ref<engine::Rigidbody> pulled(body);
    const engine::Ref<engine::GameObject> victim(&enemy.GetGameObject());
    // The target lies one unit from the centre along negative z: a centre of (2, 1, 5) gives (2,
    // 1, 4).
    const engine::Vector3 from = body->position(), to = centre + engine::Vector3(0, 0, -1);
    engine::Tweens::FromTo<engine::Vector3>(
        [pulled](const engine::Vector3& p) {
            if (engine::Rigidbody* b = pulled.Get()) b->MovePosition(p);
        },
        from, to, kPullTime)
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(body)
        .OnComplete([victim] {
            // The victim is hidden as soon as the pull ends and destroyed kRemoveDelay later. The
            // reference covers an enemy removed by something else during the pull.
            if (engine::GameObject* object = victim.Get()) {
                object->SetActive(false);
                engine::Destroy(object, kRemoveDelay);
            }
        });
}
