#pragma once
// Texts that keep to a width, checked before the first frame and every frame.
// TextWithIcon: once the text's rect is wider than maxWidth, the text is held to maxWidth and
// sized to fit (best fit), so the icon beside it stays in place.
// MaxTextSize: while its width is above `limit` the font shrinks by 0.95 x limit / width. It stops
// once a shrink no longer narrows the width (the layout, not the text, sets it) and never goes
// below kMinFontSize, so a text in a fixed-width box stays readable instead of vanishing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class TextWithIcon : public engine::Component {
public:
    float maxWidth = 0;
    ENGINE_FIELDS(maxWidth)

    engine::Ref<engine::Text> _text;
    engine::Ref<engine::LayoutElement> _textLayout;
    engine::Ref<engine::RectTransform> _textRect;

    void Start() override;
    void Update() override { Check(); }

private:
    void Check();
};

class MaxTextSize : public engine::Component {
public:
    float limit = 1000;
    ENGINE_FIELDS(limit)

    static constexpr int kMinFontSize = 12;

    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::Text> _text;

    void Start() override;
    void Update() override { Check(); }

private:
    void Check();
    float shrunkAt_ = -1;  // the width seen at the last shrink; -1: none since it fitted
    bool stalled_ = false;
};
