#pragma once
// A sideways shake of 0.35 s (12 units along x, 20 a second, no fade) that ends where the object
// stood before its first frame. Default clock.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"

class ButtonShake : public engine::Component {
public:
    ENGINE_FIELDS()

    engine::Vector3 _initialLocalPos{0, 0, 0};

    void Shake();
    void Start() override;
};
