/*
 * Sizes the bar from its parent's rect, which Resolve looks up on first use, so no earlier setup
 * call is needed. DOFill passes each tweened value through SetFill, which keeps the stored fill in
 * step with the drawing.
 */
#include "screens/widgets/UISlicedProgress.h"

#include <algorithm>

#include "engine/time/Tweens.h"

using namespace engine;

bool UISlicedProgress::Resolve() {
    if (!_rectTransform) {
        _rectTransform = RectTransform::Of(&GetTransform());
        _fillparent = RectTransform::Of(GetTransform().Parent());
    }
    return _rectTransform && _fillparent;
}

void UISlicedProgress::SetFill(float fill) {
    // Stored before the lookup, so the value is kept even when there is no rect to draw.
    _fill = fill;
    if (!Resolve()) return;
    const Vector2 frame = _fillparent->Size();
    RectTransform& rect = *_rectTransform;
    rect.SetSizeWithCurrentAnchors(0, frame.x * std::clamp(fill, 0.0f, 1.0f));
    rect.SetSizeWithCurrentAnchors(1, frame.y);
}

Tween UISlicedProgress::DOFill(float fill, float time) {
    // The rect has to be known before it becomes the tween's target, since DOKill finds the tween
    // by it.
    Resolve();
    return Tweens::FromTo([this](float f) { SetFill(f); }, _fill, fill, time).SetTarget(_rectTransform.Get());
}

void UISlicedProgress::DOKill() {
    if (RectTransform* rect = _rectTransform.Get()) Tweens::Kill(rect);
}
