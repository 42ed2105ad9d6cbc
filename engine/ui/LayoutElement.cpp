#include "engine/ui/LayoutElement.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::SetDirty() {
    if (auto* rt = dynamic_cast<RectTransform*>(&GetTransform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutElement::OnEnable() {
    if (auto* rt = dynamic_cast<RectTransform*>(&GetTransform())) {
        rt->InvalidateLayoutComponents();
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
    }
}

void LayoutElement::OnDisable() { OnEnable(); }

namespace LayoutUtility {
namespace {

template <class Get> float Property(const RectTransform& rect, Get get, float fallback) {
    float value = fallback;
    int best = INT_MIN;
    for (const ILayoutElement* e : rect.LayoutElements()) {
        const int priority = e->LayoutPriority();
        if (priority < best) continue;
        const float v = get(*e);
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
    const float min = GetMinSize(rect, axis);
    return preferred > min ? preferred : min;
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : Property(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

bool IgnoresLayout(const RectTransform& rect) {
    for (const ILayoutElement* e : rect.LayoutElements())
        if (e->IgnoreLayout()) return true;
    return false;
}

}  // namespace LayoutUtility
}  // namespace engine
