#pragma once
// A cartridge case a gun ejects: it clinks when it strikes something hard enough.
#include <memory>

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"
#include "engine/physics/PhysicsTypes.h"
#include "foundation/SoundEffect.h"

class Shell : public engine::Component, public engine::CollisionCallbacks {
public:
    std::shared_ptr<SoundEffect> collisionSfx;
    ENGINE_FIELDS(collisionSfx)

    // A contact slower than this (units per second) is silent; dropped guns share the rule.
    static constexpr float kSoundSpeed = 5;

    void OnCollisionEnter(const engine::Collision& collision) override;
};
