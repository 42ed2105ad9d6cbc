#pragma once
// What a bullet does to the enemy it struck beyond the plain ragdoll: it sticks in the body, splits
// off a fragment, explodes, implodes, bursts the body into effects, pushes it in timed impulses,
// or plays an animation (the effect sent back to the shooter is a pickup: CollectKill). Each is a
// KillMethod on the bullet's template; the projectile runs them all after the damage of a hit on a
// living human enemy.
#include <memory>
#include <string>
#include <vector>

#include "combat/core/KillMethod.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/time/Ease.h"
#include "foundation/SoundEffect.h"

class HumanEnemy;
namespace engine {
class Transform;
}

// The bullet model stays stuck in the head or the spine.
class ImpaleKill : public KillMethod {
public:
    bool Kill(engine::Collider& other, Projectile& projectile) override;
};

// A fragment flies on through the struck threat with the bullet's shooter and damage.
class ShrapnelKill : public KillMethod {
public:
    std::shared_ptr<engine::Template> shrapnel;
    ENGINE_FIELDS(shrapnel)
    bool Kill(engine::Collider& other, Projectile& projectile) override;
};

class ExplosiveKill : public KillMethod {
public:
    std::shared_ptr<engine::Template> explosion;
    float explosionAngle = 90;
    engine::Vector3 direction{0, 0, 0};  // the axis of the effect's extra turn
    float power = 5000;
    float radius = 3;
    float up = 10;
    ENGINE_FIELDS(explosion, explosionAngle, direction, power, radius, up)

    bool Kill(engine::Collider& other, Projectile& projectile) override;
    // The visual and the sound.
    void Explode(Projectile& projectile);
};

// Explodes; a killed enemy is pulled into the bullet's point and removed.
class ImplodeKill : public ExplosiveKill {
public:
    bool Kill(engine::Collider& other, Projectile& projectile) override;
};

// Bursts a killed body: hides it, drops the bullets stuck in it, spawns effects on its bones,
// freezes it, tints it.
class SpawnParticlesKill : public KillMethod {
public:
    bool removeMesh = false;
    float removeDelay = 0.1f;
    bool freeze = false;
    float freezeDelay = 0.5f;
    bool changeColor = false;
    bool unhokProjectile = false;  // stuck bullets drop when the body goes
    engine::Color color{1, 1, 1, 1};
    float colorChangeTime = 0.5f;
    int repeatCount = 1;
    engine::Ease easing = engine::Ease::Linear;
    std::shared_ptr<SoundEffect> bfgParticlesSound, bloodExplode;
    std::vector<std::shared_ptr<engine::Template>> spawnParticles;  // by bone index
    bool doNotHideWithoutBlood = false;
    ENGINE_FIELDS(removeMesh, removeDelay, freeze, freezeDelay, changeColor, unhokProjectile, color, colorChangeTime,
                  repeatCount, easing, bfgParticlesSound, bloodExplode, spawnParticles, doNotHideWithoutBlood)

    bool Kill(engine::Collider& other, Projectile& projectile) override;
    // Every bullet stuck in the body falls on the layer "Gun".
    static void DropImpaled(HumanEnemy& enemy);
};

// Pushes a killed body's bones in timed impulses, each towards a fresh random point between
// `from` and `to`.
class ForceKill : public KillMethod {
public:
    struct Force {
        engine::Vector3 from{0, 0, 0}, to{0, 0, 0};
        float timeOffset = 1;
        engine::ForceMode mode = engine::ForceMode::Impulse;
        ENGINE_FIELDS(from, to, timeOffset, mode)
    };
    std::vector<Force> forceOnBones;  // by bone index
    bool fullyRandom = false;         // every bone with a body, with `force`
    Force force;
    int impulses = 5;
    float extraMultiplier = 1;
    ENGINE_FIELDS(forceOnBones, fullyRandom, force, impulses, extraMultiplier)

    bool Kill(engine::Collider& other, Projectile& projectile) override;
    void AddForce(HumanEnemy& enemy);
};

class PlayAnimKill : public KillMethod {
public:
    std::string trigger;
    ENGINE_FIELDS(trigger)
    bool Kill(engine::Collider& other, Projectile& projectile) override;
};
