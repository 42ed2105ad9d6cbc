#pragma once
// Sets an object's world Euler angles once, when it starts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"

class ForceRotation : public engine::Component {
public:
    engine::Vector3 rotation{0, 0, 0};  // Euler degrees
    ENGINE_FIELDS(rotation)

    void Start() override;
};
