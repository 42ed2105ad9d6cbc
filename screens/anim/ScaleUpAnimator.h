#pragma once
// A staggered pop-in: each transform of `objects` grows from zero back to its own scale (OutBack),
// the first after initialDelay and each next one delayPerItem later; empty entries are skipped and
// take no turn. Default clock.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"

class ScaleUpAnimator : public engine::Component {
public:
    float initialDelay = 0;
    float delayPerItem = 0.1f;
    float animDuration = 0.5f;
    std::vector<engine::Ref<engine::Transform>> objects;
    ENGINE_FIELDS(initialDelay, delayPerItem, animDuration, objects)

    void Play();
};
