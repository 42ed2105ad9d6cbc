/*
 * Both components find their text in Start and compare its laid-out width with a bound on every
 * Update, so a text changed later is caught too. TextWithIcon switches to best fit and does not
 * switch back. MaxTextSize lowers the font in steps, judging each step by the width a later check
 * sees, and does not raise it again.
 */
#include "screens/widgets/TextFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

using namespace engine;

void TextWithIcon::Start() {
    _text = GetGameObject().GetComponentInChildren<Text>(true);
    if (Text* text = _text.Get()) {
        _textRect = text->Rect();
        auto* layout = text->GetGameObject().GetComponent<LayoutElement>();
        _textLayout = layout ? layout : &text->GetGameObject().AddComponent<LayoutElement>();
    }
    Check();
}

void TextWithIcon::Check() {
    Text* text = _text.Get();
    RectTransform* rect = _textRect.Get();
    LayoutElement* layout = _textLayout.Get();
    if (!text || !rect || !layout || rect->Size().x <= maxWidth) return;
    if (layout->preferredWidth != maxWidth) {
        layout->preferredWidth = maxWidth;
        layout->SetDirty();
    }
    if (!text->resizeTextForBestFit) {
        // Best fit stops at this maximum, so one below the set font size would shrink the text
        // even where it has room.
        text->resizeTextMaxSize = std::max(text->resizeTextMaxSize, text->fontSize);
        text->resizeTextForBestFit = true;
        text->SetLayoutDirty();
    }
}

void MaxTextSize::Start() {
    _rect = RectTransform::Of(&GetTransform());
    _text = GetGameObject().GetComponent<Text>();
    Check();
}

void MaxTextSize::Check() {
    Text* text = _text.Get();
    RectTransform* rect = _rect.Get();
    if (!text || !rect || limit <= 0) return;
    const float width = rect->Size().x;
    if (width <= limit) {
        // Fitting again clears the record, so a later overflow starts afresh.
        shrunkAt_ = -1;
        stalled_ = false;
        return;
    }
    // Once stalled, it stays idle until the width drops below the one recorded at the last shrink.
    if (stalled_ && width >= shrunkAt_) return;
    if (shrunkAt_ > 0 && width >= shrunkAt_) {
        stalled_ = true;  // the last shrink did not narrow it
        return;
    }
    // A width of 1200 against a limit of 1000 takes size 40 to 40 x 0.95 / 1.2 = 31.67, floored to
    // 31.
    const int size = std::max(kMinFontSize, int(std::floor(float(text->fontSize) * 0.95f / (width / limit))));
    // Also keeps a font already under the minimum from being enlarged to it.
    if (size >= text->fontSize) return;
    stalled_ = false;
    shrunkAt_ = width;
    text->SetFontSize(size);
}
