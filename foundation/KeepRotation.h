#pragma once
// Holds an object's world rotation at fixed Euler angles every frame, whatever its parent does.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"

class KeepRotation : public engine::Component {
public:
    engine::Vector3 rot{0, 0, 0};  // Euler degrees
    ENGINE_FIELDS(rot)

    void Update() override;
};
