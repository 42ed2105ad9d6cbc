#pragma once
// Before its first frame, takes the width of the canvas it lies in; the height stays.
#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

class ResizeToCanvas : public engine::Component {
public:
    ENGINE_FIELDS()

    void Start() override;
};
