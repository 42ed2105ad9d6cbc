#pragma once
// Stands in for the explosives until their owner lands: what a threat reads of the explosion that
// reaches it (its damage, and the push its body gets).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/Fields.h"

namespace engine {
class Rigidbody;
}

class Explosive : public engine::Component {
public:
    // Raised once per explosion by the explosives when they land (the statistics hear it).
    static inline engine::Event<Explosive*> OnExploded;

    int damage = 5;
    float power = 500;   // explosion force at the centre
    float radius = 4;    // world units
    float upwardsModifier = 1;
    ENGINE_FIELDS(damage, power, radius, upwardsModifier)

    // Pushes one body away from the explosion's centre.
    void ApplyForce(engine::Rigidbody& body) const;
};
