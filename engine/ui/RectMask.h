#pragma once
// Clips the elements below it to its rectangle: pointer events outside it pass through them.
#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

namespace engine {

class RectMask : public Component {
public:
    ENGINE_FIELDS()
};

}  // namespace engine
