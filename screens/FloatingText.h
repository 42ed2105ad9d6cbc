#pragma once
// One of the pooled rising texts of the panel system: placed at a world point, it rises 200 units
// over 3 x time and fades out over the last third, then hides itself; on unscaled time, so it
// moves alike in slow motion and in pause. Its text element is a child of its own rectangle. An
// optional shadow text (an earlier sibling of the text, so drawn beneath it) repeats the text in
// dark a few units lower and rises and fades with it, so a text whose outline is clear still reads
// on a light wall.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "engine/ui/Effects.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class FloatingText : public engine::Component {
public:
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Outline> _outline;
    engine::Ref<engine::RectTransform> _transform;  // empty: this object's own rectangle
    engine::Ref<engine::Text> _shadow;               // optional
    ENGINE_FIELDS(_text, _outline, _transform, _shadow)

    engine::Sequence _appear;  // the running rise, if any

    void Set(std::string_view text, const engine::Vector3& worldPosition, const engine::Color& textColor,
             const engine::Color& outlineColor, float time);

    static constexpr float kRise = 200;  // canvas units
    static constexpr engine::Vector2 kShadowOffset{0, -6};

private:
    void Place(engine::Transform& placed, const engine::Vector3& worldPosition);
};
