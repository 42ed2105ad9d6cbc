#pragma once
// A steady spin about the view axis from the moment the object is created: rotateSpeed degrees
// every `time` seconds, without end. Default clock.
#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

class Spinner : public engine::Component {
public:
    float rotateSpeed = 30;  // degrees per `time`
    float time = 1;          // seconds
    ENGINE_FIELDS(rotateSpeed, time)

    void Awake() override;
};
