/*
 * Fits a rectangle to its reported size, one axis per layout pass, and asks for a rebuild when
 * enabled; without a RectTransform it does nothing.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetDirty() {
    if (auto* rt = RectTransform::Of(&GetTransform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ContentSizeFitter::OnEnable() {
    if (auto* rt = RectTransform::Of(&GetTransform())) rt->InvalidateLayoutComponents();
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    if (auto* rt = RectTransform::Of(&GetTransform())) rt->InvalidateLayoutComponents();
}

void ContentSizeFitter::Fit(int axis) {
    auto* rt = RectTransform::Of(&GetTransform());
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (!rt || mode == FitMode::Unconstrained) return;
    // The size is read from the same rectangle that is then resized, so the layout sizes for this
    // axis have to be current when Fit runs.
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
