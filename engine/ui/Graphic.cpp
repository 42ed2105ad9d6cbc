/*
 * Multiplies a graphic's own colour by its tint, fade and canvas-group alpha at draw time, and
 * looks up its rectangle and canvas. Enabling or disabling one bumps a version on RectTransform,
 * with no object passed.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::DrawColor() const {
    Color c = color * tint_;
    c.a *= fadeAlpha_ * CanvasGroup::AlphaAt(GetGameObject());
    return c;
}

RectTransform* Graphic::Rect() const { return RectTransform::Of(&GetTransform()); }

Canvas* Graphic::GetCanvas() const {
    Canvas* found = nullptr;
    for (Canvas* c : GetGameObject().GetComponentsInParent<Canvas>()) found = c;  // the outermost
    return found;
}

void Graphic::OnEnable() { RectTransform::BumpVersion(); }

void Graphic::OnDisable() { RectTransform::BumpVersion(); }

}  // namespace engine
