/*
 * Sends an effect from a killed threat to its shooter. Kill notes the shooter and schedules the
 * spawn, the spawned TravelingObject makes the flight, and Arrive finishes it with the end effect.
 */
#include "combat/pickups/CollectKill.h"

#include "combat/core/Projectile.h"
#include "combat/core/Threat.h"
#include "combat/pickups/TravelingObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Tweens.h"

bool CollectKill::Kill(engine::Collider& other, Projectile& projectile) {
    const Threat* threat = other.GetComponentInParent<Threat>();
    if (!threat || threat->IsAlive()) return false;
    engine::GameObject* shooter = projectile.GetParent();
    _owner = engine::Ref<engine::Transform>(shooter ? &shooter->GetTransform() : nullptr);
    // Still true with no shooter or no start effect: the kill is accepted, but nothing flies.
    if (!shooter || !startEffect) return true;
    // Read now, since the victim may have moved or be gone when the delay ends.
    const engine::Vector3 at = other.GetTransform().Position();
    // The effect appears `delay` seconds of game time after the kill; the bullet is usually gone
    // by then, so the call keeps what it needs.
    engine::Tweens::DelayedCall(delay, [at, owner = _owner, start = startEffect, end = endEffect, time = time,
                                        ease = ease, destroyDelay = destroyDelay, turnOff = turnOffEmitter] {
        engine::Transform* target = owner.Get();
        // A shooter destroyed during the delay leaves no target, so the effect is not spawned at
        // all.
        if (!target) return;
        engine::GameObject* made = engine::Instantiate(start.get(), at, engine::Quaternion(1, 0, 0, 0), nullptr);
        TravelingObject* traveller = made ? made->GetComponent<TravelingObject>() : nullptr;
        if (!traveller) return;
        // MoveTowards takes the destroy delay after arrival, then the wait before the flight.
        traveller->MoveTowards(
            *target, time,
            [owner, end, turnOff](TravelingObject& arrived) { Arrive(arrived, owner.Get(), end.get(), turnOff); }, ease,
            destroyDelay, 0);
    });
    return true;
}

// Uses the shooter stored by the latest Kill, whereas the scheduled flight carries its own copy.
void CollectKill::OnReach(TravelingObject& traveller) {
    Arrive(traveller, _owner.Get(), endEffect.get(), turnOffEmitter);
}

// Static, so the flight can call it after the bullet's component is gone. A lost owner skips only
// the end effect; the emitter is still stopped.
void CollectKill::Arrive(TravelingObject& traveller, engine::Transform* owner, const engine::Template* endEffect,
                         bool turnOffEmitter) {
    if (owner && endEffect)
        engine::Instantiate(endEffect, owner->Position(), engine::Quaternion(1, 0, 0, 0), nullptr);
    if (turnOffEmitter)
        if (engine::ParticleSystem* particles = traveller.GetComponentInChildren<engine::ParticleSystem>()) particles->Stop();
}
