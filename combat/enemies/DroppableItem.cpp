/*
 * Detaches the item from its parent, then moves it to the given transform's world position.
 */
#include "combat/enemies/DroppableItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void DroppableItem::Drop(engine::Transform& from) {
    engine::Transform& own = GetTransform();
    own.SetParent(nullptr, true);
    own.SetPosition(from.Position());
}
