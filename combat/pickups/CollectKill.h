/*
 * Declares a kill method whose settings are copied into the flight it starts, so changing them
 * later does not affect an effect under way.
 */
#pragma once
// A kill method on a bullet's template: an effect flies from the killed threat to the shooter.
#include <memory>

#include "combat/core/KillMethod.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "engine/time/Ease.h"

class TravelingObject;
namespace engine {
class Transform;
}

class CollectKill : public KillMethod {
public:
    std::shared_ptr<engine::Template> startEffect, endEffect;
    engine::Ease ease = engine::Ease::InQuad;
    float time = 1;
    float delay = 0.5f;
    // Counted from arrival. With the defaults the effect appears 0.5 s after the kill, arrives at
    // 1.5 s and is removed at 2.5 s.
    float destroyDelay = 1;
    bool turnOffEmitter = false;
    ENGINE_FIELDS(startEffect, endEffect, ease, time, delay, destroyDelay, turnOffEmitter)

    bool Kill(engine::Collider& other, Projectile& projectile) override;
    void OnReach(TravelingObject& traveller);

private:
    static void Arrive(TravelingObject& traveller, engine::Transform* owner, const engine::Template* endEffect,
                       bool turnOffEmitter);

    // Empty until Kill has accepted a dead threat.
    engine::Ref<engine::Transform> _owner;
};
