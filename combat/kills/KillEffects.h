#pragma once
// How an enemy taken by the stones power goes by default (the ash, a KillEffect), and three small
// companions of the kill content: a cone that kills plain enemies it touches, a template spawned
// where an object is destroyed, and blood built into a template that goes when blood is off.
#include <memory>
#include <string_view>

#include "combat/enemies/KillEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "engine/physics/PhysicsTypes.h"

class HumanEnemy;

// The body freezes, greys, and turns to ash on bone `bone`.
class ThanosKillEffect : public KillEffect {
public:
    static constexpr std::string_view kAshPath = "Prefabs/Effects/Ash_Desintigration_Thanos";
    static constexpr float kGreyTime = 0.5f;

    int bone = 1;
    float disappearDelay = 1;
    ENGINE_FIELDS(bone, disappearDelay)

    void PlayKill(HumanEnemy& enemy) override;
};

// A trigger volume: a living plain enemy entering it dies in place; rare ones, bosses and drones
// pass.
class ConeKill : public engine::Component, public engine::CollisionCallbacks {
public:
    std::shared_ptr<engine::Template> killEffect;  // at the victim's bone 1
    ENGINE_FIELDS(killEffect)

    void OnTriggerEnter(engine::Collider& other) override;
};

// Spawns `prefab` where its object is destroyed (not when the game quits); the copy goes 2 s later.
class CreateOnKill : public engine::Component {
public:
    static constexpr float kLife = 2;

    std::shared_ptr<engine::Template> prefab;
    ENGINE_FIELDS(prefab)

    void Awake() override;
    void OnDestroy() override;

private:
    bool _isQuitting = false;
    engine::Subscription quit_;
};

// Removes its object when blood is switched off.
class BloodParticle : public engine::Component {
public:
    void Start() override;
};
