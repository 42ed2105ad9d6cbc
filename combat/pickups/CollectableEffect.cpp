/*
 * Drives a pickup's feedback at two moments. The strike plays sounds, spawns effects, hides the
 * shell and drone and may throw out broken pieces; the arrival only spawns the collect effect.
 * Unset templates, sounds and objects are skipped.
 */
#include "combat/pickups/CollectableEffect.h"

#include "combat/core/Projectile.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/time/TransformTweens.h"

using namespace engine;

void CollectableEffect::OnHit(Projectile& projectile) {
    const Vector3 at = GetTransform().Position();
    if (hiteffect) Instantiate(hiteffect.get(), at, Quaternion(1, 0, 0, 0));
    if (hitByProjectile) hitByProjectile->Play();
    if (glassBreak) glassBreak->Play();
    if (GameObject* shell = disable.Get()) {
        Ref<GameObject> ref(shell);
        // The callback holds a Ref, since the shell may be destroyed before the shrink ends.
        TransformTweens::Scale(shell->GetTransform(), 0, time).SetEase(Ease::InOutSine).OnComplete([ref] {
            if (GameObject* s = ref.Get()) s->SetActive(false);
        });
    }
    if (GameObject* d = drone.Get()) d->SetActive(false);
    if (!explosion) return;
    const float turn = float(Random::Range(0, 360));
    GameObject* pieces = Instantiate(explosion.get(), at, Quaternions::Euler(0, turn, 0));
    if (!pieces) return;
    Vector3 centre = at;
    if (Transform* point = pieces->GetTransform().Find("ExplosionPos")) centre = point->Position();
    // Moving the centre 0.1 units back along the bullet's path pushes the pieces onward, the way
    // it was flying.
    centre -= projectile.GetTransform().Forward() * 0.1f;
    for (Rigidbody* body : pieces->GetComponentsInChildren<Rigidbody>(true)) {
        // Starting from rest leaves the throw to the explosion force.
        body->SetVelocity(Vector3(0));
        body->AddExplosionForce(kExplosionForce, centre, 1);
    }
    Destroy(pieces, kExplosionLife);
}

void CollectableEffect::OnCollection() {
    if (collectEffect) Instantiate(collectEffect.get(), GetTransform().Position(), Quaternion(1, 0, 0, 0));
}
