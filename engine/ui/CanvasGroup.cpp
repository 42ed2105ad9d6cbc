/*
 * Answers what the canvas groups on an object and its ancestors add up to, by walking from the
 * object to the root and folding each enabled group into one result. The three queries share that
 * walk and differ only in what their visitor does with a group.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// The visitor ends the walk at once by returning false. A group that ignores its parents ends it
// only after the whole object is done, so other groups on that same object still count.
template <class Visit> void ForGroupsAbove(const GameObject& object, Visit&& visit) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        bool stop = false;
        for (int i = 0; i < o.ComponentCount(); ++i) {
            auto* group = dynamic_cast<const CanvasGroup*>(o.GetComponentAt(i));
            if (!group || !group->IsActiveAndEnabled()) continue;
            if (!visit(*group)) return;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

// Two nested groups of alpha 0.5 give 0.25; with no group the result is 1.
float CanvasGroup::AlphaAt(const GameObject& object) {
    float alpha = 1;
    ForGroupsAbove(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

void CanvasGroup::SetInteractable(bool value) {
    interactable = value;
    for (Selectable* selectable : GetGameObject().GetComponentsInChildren<Selectable>(true)) selectable->ApplyTransition();
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool result = true;
    // The assignment is also the return value, so the first false flag stops the walk and decides
    // the answer.
    ForGroupsAbove(object, [&](const CanvasGroup& g) { return result = g.interactable; });
    return result;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool result = true;
    ForGroupsAbove(object, [&](const CanvasGroup& g) { return result = g.blocksRaycasts; });
    return result;
}

}  // namespace engine
