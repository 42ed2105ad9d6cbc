/*
 * Aims, fires and drops a flying gun. Start caches the gun and the body, and later calls check
 * both, so a drone lacking either still runs. Being shot, blasted or hit by a prop each end in
 * Fall; the blast and the prop also call Kill, while OnShot itself only pushes.
 */
#include "combat/movers/DroneEnemy.h"

#include "combat/core/Gun.h"
#include "combat/core/IExplosion.h"
#include "combat/core/Projectile.h"
#include "combat/movers/EnemyMover.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "level/hero/Player.h"

void DroneEnemy::Start() {
    _gun = engine::Ref<Gun>(GetComponentInChildren<Gun>());
    _rb = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    if (Gun* gun = _gun.Get()) gun->SetOwner(&GetGameObject());
}

void DroneEnemy::Update() {
    if (!IsAlive()) return;
    engine::Transform* aim = _offset.Get();
    if (!aim) return;
    // Without a hero the drone looks along its route: GetDirection returns a point slightly ahead
    // on the path, which is what LookAt takes.
    if (Player* hero = GetPlayer())
        aim->LookAt(hero->GetTargetPoint());
    else if (const EnemyFlyer* flyer = GetComponentInParent<EnemyFlyer>())
        aim->LookAt(flyer->GetDirection());  // it faces where it flies
}

void DroneEnemy::Fall() {
    if (engine::Rigidbody* body = _rb.Get()) body->useGravity = true;
    if (engine::Collider* collider = GetComponentInChildren<engine::Collider>()) collider->isTrigger = false;
}

void DroneEnemy::OnShot(Projectile& projectile, engine::Collider& /*collider*/, bool /*dd*/) {
    const engine::Vector3 forward = projectile.GetTransform().Forward();
    if (engine::Rigidbody* body = _rb.Get()) {
        body->AddForce(forward * kShotImpulse, engine::ForceMode::Impulse);
        // The torque axis is the bullet's line of flight, so the drone rolls around it.
        body->AddTorque(forward, engine::ForceMode::Impulse);
    }
    Fall();
}

void DroneEnemy::OnExplosion(IExplosion& explosion) {
    // Tested before Kill, so a drone already dead is not thrown again.
    if (!IsAlive()) return;
    Kill();
    Fall();
    // A blast of power 5000 and radius 3 acts here as 500 and 3.75.
    if (engine::Rigidbody* body = _rb.Get())
        body->AddExplosionForce(explosion.ExplosionPower() * kBlastShare, explosion.ExplosionCentre(),
                                explosion.ExplosionRadius() * kBlastRadiusScale, kBlastLift);
}

void DroneEnemy::OnEnvHit(PhysicsEnvironment& /*prop*/, const engine::Collision& /*collision*/) {
    Kill();
    Fall();
}

void DroneEnemy::Shoot(bool miss) {
    // IsDeadly is virtual, so a derived drone can hold its fire while alive. It also blocks misses
    // ordered through here, but not direct calls to Miss.
    if (!IsAlive() || IsStaggered() || !IsDeadly()) return;
    if (miss) {
        Miss({0, 0, 0});
        return;
    }
    if (Gun* gun = _gun.Get()) gun->Shoot("Projectile");
}

void DroneEnemy::Miss(const engine::Vector3& offset) {
    if (!IsAlive() || IsStaggered()) return;
    if (Gun* gun = _gun.Get()) gun->Miss(offset);
}
