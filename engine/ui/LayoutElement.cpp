/*
 * Answers which size an object reports when several layout elements sit on it, and queues a layout
 * rebuild when a LayoutElement changes. Each size is settled separately, so the minimum may come
 * from one element and the preferred size from another.
 */
#include "engine/ui/LayoutElement.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::SetDirty() {
    if (auto* rt = RectTransform::Of(&GetTransform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutElement::OnEnable() {
    if (auto* rt = RectTransform::Of(&GetTransform())) {
        // The element set of this rectangle has changed, so it is invalidated before the rebuild
        // is requested.
        rt->InvalidateLayoutComponents();
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
    }
}

void LayoutElement::OnDisable() { OnEnable(); }

namespace LayoutUtility {
namespace {

// A higher priority replaces the value even when it is smaller; equal priorities keep the larger.
// With 120 at priority 0 and 80 at priority 1 the result is 80; with both at priority 0 it is 120.
template <class Get> float Property(const RectTransform& rect, Get get, float fallback) {
    float value = fallback;
    int best = INT_MIN;
    for (const ILayoutElement* e : rect.LayoutElements()) {
        const int priority = e->LayoutPriority();
        if (priority < best) continue;
        const float v = get(*e);
        // Tested before `best` is raised, so a high-priority element without an opinion does not
        // hide a lower one that has a size.
        if (v < 0) continue;
        if (priority > best) {
            best = priority;
            value = v;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0)
                     : Property(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                                      : Property(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0);
    // Minimum and preferred may come from different elements: a minimum of 60 lifts a preferred 40
    // to 60.
    const float min = GetMinSize(rect, axis);
    return preferred > min ? preferred : min;
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : Property(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

void GetSizes(const RectTransform& rect, int axis, float& min, float& preferred, float& flexible) {
    // The same rule as Property, for the three values side by side.
    float value[3] = {0, 0, 0};
    int best[3] = {INT_MIN, INT_MIN, INT_MIN};
    for (const ILayoutElement* e : rect.LayoutElements()) {
        const int priority = e->LayoutPriority();
        const float v[3] = {axis == 0 ? e->MinWidth() : e->MinHeight(), axis == 0 ? e->PreferredWidth() : e->PreferredHeight(),
                            axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight()};
        // Each of the three sizes keeps its own best priority, since an element can have an
        // opinion on one and not on the others.
        for (int k = 0; k < 3; ++k) {
            if (priority < best[k] || v[k] < 0) continue;
            if (priority > best[k]) {
                best[k] = priority;
                value[k] = v[k];
            } else if (v[k] > value[k]) {
                value[k] = v[k];
            }
        }
    }
    min = value[0];
    preferred = value[1] > value[0] ? value[1] : value[0];
    flexible = value[2];
}

bool IgnoresLayout(const RectTransform& rect) {
    for (const ILayoutElement* e : rect.LayoutElements())
        if (e->IgnoreLayout()) return true;
    return false;
}

}  // namespace LayoutUtility
}  // namespace engine
