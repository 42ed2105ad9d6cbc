#pragma once
// A blast or puff that a kill or hit creates with no owner to remove it: it removes itself this
// many seconds (scaled game time) after it starts.
#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

class EffectLifetime : public engine::Component {
public:
    float seconds = 2;
    ENGINE_FIELDS(seconds)

    void Start() override;
};
