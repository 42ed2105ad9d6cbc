#pragma once
// Two points a pattern marks for whoever reads them; no behaviour of its own.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"

class Line : public engine::Component {
public:
    engine::Vector3 p0{0, 0, 0};
    engine::Vector3 p1{0, 0, 0};
    ENGINE_FIELDS(p0, p1)
};
