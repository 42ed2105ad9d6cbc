/*
 * Places the bubble in the local space of the fit rectangle. The anchor and the rectangle's
 * corners are projected to the screen and back into that space, where a side is chosen and the
 * position clamped; the result returns to world space for placement::PutPivotAt. Start opens the
 * gate for LateUpdate, and a forced call passes both that gate and the change test.
 */
#include "screens/widgets/PopoverBubble.h"

#include "screens/widgets/Placement.h"

using namespace engine;

Camera* PopoverBubble::UICamera() {
    if (!cam) cam = RectTransform::UICamera();
    return cam.Get();
}

void PopoverBubble::Reposition(bool force) {
    Transform* target = anchor.Get();
    RectTransform* fit = fitRect.Get();
    RectTransform* bubble = meRect.Get();
    if (!target || !fit || !bubble) return;
    if (!force && !target->HasChanged()) return;
    // Cleared only after the reference check, so a change that comes while a reference is unset is
    // kept for later.
    target->SetHasChanged(false);
    Camera* camera = UICamera();

    const Vector2 screenAnchor = RectTransform::WorldToScreenPoint(camera, target->Position());
    Vector2 a{0, 0};
    fit->ScreenPointToLocalPoint(screenAnchor, camera, a);

    // The fit rectangle's corners at the depth of the bubble's parent, seen by the camera.
    const Transform* parent = bubble->Parent();
    const float depth = parent ? fit->InverseTransformPoint(parent->Position()).z : 0;
    const Rect r = fit->GetRect();
    minCorner = fit->TransformPoint({r.x, r.y, depth});
    maxCorner = fit->TransformPoint({r.x + r.width, r.y + r.height, depth});
    Vector2 lo = r.Min(), hi = r.Max();
    fit->ScreenPointToLocalPoint(RectTransform::WorldToScreenPoint(camera, minCorner), camera, lo);
    fit->ScreenPointToLocalPoint(RectTransform::WorldToScreenPoint(camera, maxCorner), camera, hi);

    const Vector2 size = bubble->Size(), pivot = bubble->Pivot();
    const RectTransform* pointer = arrow.Get();
    const float h = pointer ? pointer->Size().y : 0, pa = pointer ? pointer->Pivot().y : 0;

    // Compares the room under the anchor with the room over it; equal room puts the bubble above.
    const bool below = std::abs(lo.y - a.y) > std::abs(hi.y - a.y);
    currentFaceBot = below;
    // The spare tenth is shared out by the pivot: a bubble 200 wide with a centred pivot stays 110
    // from either side.
    const float x = placement::Clamp(a.x, lo.x + 1.1f * size.x * pivot.x, hi.x - 1.1f * size.x * (1 - pivot.x));
    // With a.y = 0, a height of 100, an arrow 20 high and both pivots at 0.5, below gives -50 - 10
    // = -60, so the bubble's top edge lies at -10.
    float y = below ? a.y + size.y * (pivot.y - 1) - h * pa : a.y + size.y * pivot.y + h * pa;
    y = placement::Clamp(y, lo.y + 1.1f * size.y * pivot.y, hi.y - 1.1f * size.y * (1 - pivot.y));
    // Added after the clamp, so the offset can carry the bubble into the margin.
    y += below ? -addedOffsetBubbleY : addedOffsetBubbleY;
    placement::PutPivotAt(*bubble, fit->TransformPoint({x, y, depth}));

    if (RectTransform* point = arrow.Get()) {
        const float arrowY = below ? addedOffsetArrowY + size.y * (1 - pivot.y) : -(addedOffsetArrowY + size.y * pivot.y);
        // Must follow PutPivotAt, since it converts the anchor's screen point into the bubble's
        // space at its new place.
        placement::PlaceArrow(*point, *bubble, screenAnchor, camera, below, arrowY);
    }
}
