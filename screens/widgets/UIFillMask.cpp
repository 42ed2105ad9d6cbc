/*
 * Sets a bar's width as a share of the width recorded in Awake, not of the current one, so
 * repeated calls do not compound. The label shows the final percentage at once, even while the
 * width is still moving.
 */
#include "screens/widgets/UIFillMask.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/time/Tweens.h"

using namespace engine;

void UIFillMask::Awake() {
    _rect = RectTransform::Of(&GetTransform());
    if (_rect) _maxWidth = _rect->Size().x;
}

void UIFillMask::SetFillAmount(float amount, bool animate) {
    const float a = std::clamp(amount, 0.0f, 1.0f);
    if (RectTransform* rect = _rect.Get()) {
        const float width = a * _maxWidth;
        if (animate) {
            // Two tweens on one rect would both write its width. The new one starts from the width
            // reached so far, and its target lets the next Kill find it.
            Tweens::Kill(rect);
            Tweens::To([rect] { return rect->Size().x; }, [rect](float w) { rect->SetSizeWithCurrentAnchors(0, w); },
                       width, timeToFill)
                .SetTarget(rect);
        } else {
            rect->SetSizeWithCurrentAnchors(0, width);
        }
    }
    // Whole percent, with a little slack so 0.29 shows 29 and not 28.
    if (Text* label = progres.Get()) label->SetText(std::to_string(int(std::floor(a * 100 + 1e-4f))) + "%");
}
