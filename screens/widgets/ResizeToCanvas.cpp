/*
 * Reads the canvas size once, in Start, so later canvas changes are not followed; without a rect
 * or canvas nothing changes.
 */
#include "screens/widgets/ResizeToCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void ResizeToCanvas::Start() {
    RectTransform* rect = RectTransform::Of(&GetTransform());
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    if (!rect || !canvas) return;
    rect->SetSizeWithCurrentAnchors(0, canvas->Size().x);
}
