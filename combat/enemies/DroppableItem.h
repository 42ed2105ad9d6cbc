#pragma once
// An item hung on an enemy's bone that falls when the enemy dies (the winter event's gift is one).
#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

namespace engine {
class Transform;
}

class DroppableItem : public engine::Component {
public:
    ENGINE_FIELDS()

    // The enemy holding it died: it is let go where `from` stands.
    virtual void Drop(engine::Transform& from);
};
