#pragma once
// Stands in for the combat targets (enemies, hostages, barrels) until their owner lands: only what
// the path modifiers ask of a target.
#include "engine/core/Component.h"

class Hittable : public engine::Component {
public:
    // True once the target has been dealt with (killed, freed, exploded).
    virtual bool IsDone() const { return false; }
};
