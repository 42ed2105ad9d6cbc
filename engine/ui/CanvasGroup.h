#pragma once
// A group setting over a subtree: its alpha multiplies down the tree, and it can make the subtree
// non-interactable or transparent to pointer events. A group that ignores parent groups ends the
// walk up at itself.
#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    ENGINE_FIELDS(alpha, interactable, blocksRaycasts, ignoreParentGroups)

    // Sets the flag and re-tints every selectable below, whose look follows it.
    void SetInteractable(bool value);

    // The combined settings of the enabled groups on `object` and above it.
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace engine
