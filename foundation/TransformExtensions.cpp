/*
 * Walks a transform's children by index to destroy them, find a descendant by name or set a layer
 * on a subtree, the last two by recursion.
 */
#include "foundation/TransformExtensions.h"

#include "engine/ui/RectTransform.h"

namespace TransformExtensions {

void DestroyAllChildren(engine::Transform& t) {
    for (int i = 0; i < t.ChildCount(); ++i) engine::Destroy(&t.GetChild(i)->GetGameObject());
}

void DestroyAllChildrenImmediate(engine::Transform& t) {
    // Counts down because each immediate destruction takes a child out of the list: counting up
    // with three children, removing index 0 would move the second into its place, and index 1
    // would skip it.
    for (int i = t.ChildCount() - 1; i >= 0; --i)
        if (engine::Transform* child = t.GetChild(i)) engine::DestroyImmediate(&child->GetGameObject());
}

engine::Transform* FindDeepChild(engine::Transform& parent, std::string_view name) {
    for (int i = 0; i < parent.ChildCount(); ++i)
        if (engine::Transform* child = parent.GetChild(i); child->GetGameObject().Name() == name) return child;
    for (int i = 0; i < parent.ChildCount(); ++i)
        if (engine::Transform* found = FindDeepChild(*parent.GetChild(i), name)) return found;
    return nullptr;
}

void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    engine::Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) SetLayerRecursively(t.GetChild(i)->GetGameObject(), layer);
}

}  // namespace TransformExtensions
