#pragma once
// Stands in for the environment's floor piece until the environment lands: what the level
// assembly reads and fits (its placement and fillToBottom).
#include "engine/core/Component.h"
#include "engine/data/Fields.h"

class Floor : public engine::Component {
public:
    // Stretched down (local scale y) to the lowest floor bottom of the level.
    bool fillToBottom = false;
    ENGINE_FIELDS(fillToBottom)
};
