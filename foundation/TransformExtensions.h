#pragma once
// Hierarchy helpers over transforms.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace TransformExtensions {

// Asks every child's object to be destroyed, first to last. Destruction waits for the end of the
// frame, so the children stay countable until then.
void DestroyAllChildren(engine::Transform& t);
// Every child's object at once, from the last child to the first.
void DestroyAllChildrenImmediate(engine::Transform& t);
// The direct child of that name if there is one; else, child by child in order, the first found
// in that child's subtree the same way (a level's own children before any deeper level). Null when
// none is found.
engine::Transform* FindDeepChild(engine::Transform& parent, std::string_view name);
// The object's layer, then each child's recursively, inactive ones included.
void SetLayerRecursively(engine::GameObject& object, int layer);

}  // namespace TransformExtensions
