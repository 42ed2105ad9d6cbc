#include "screens/FloatingText.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/time/Tweens.h"
#include "engine/ui/UITweens.h"

// On a world-space canvas the point is used as it is; on a screen canvas it goes through the scene
// camera to the screen and from there into the parent rectangle.
void FloatingText::Place(engine::Transform& placed, const engine::Vector3& worldPosition) {
    const engine::Canvas* canvas = GetGameObject().GetComponentInParent<engine::Canvas>();
    engine::RectTransform* parent = engine::RectTransform::Of(placed.Parent());
    engine::Vector2 local;
    if (!canvas || canvas->renderMode == engine::Canvas::RenderMode::WorldSpace || !parent ||
        !parent->WorldPointToLocalPoint(worldPosition, engine::Camera::Main(), canvas->EventCamera(), local)) {
        placed.SetPosition(worldPosition);
        return;
    }
    placed.SetLocalPosition({local.x, local.y, 0});
}

void FloatingText::Set(std::string_view text, const engine::Vector3& worldPosition, const engine::Color& textColor,
                       const engine::Color& outlineColor, float time) {
    GetGameObject().SetActive(true);
    engine::Text* label = _text.Get();
    if (label) label->SetText(text);
    engine::Transform& placed = _transform ? static_cast<engine::Transform&>(*_transform.Get()) : GetTransform();
    Place(placed, worldPosition);
    GetTransform().SetAsLastSibling();  // the next call takes the next text of the pool
    _appear.Kill();
    if (!label) return;
    // A text floating over the level never takes the taps meant for what lies beneath it.
    label->raycastTarget = false;
    label->color = textColor;
    if (engine::Outline* outline = _outline.Get()) outline->effectColor = outlineColor;
    engine::RectTransform* rect = label->Rect();
    if (!rect) return;
    rect->SetAnchoredPosition({0, 0});

    _appear = engine::Tweens::NewSequence();
    _appear.Append(engine::UITweens::AnchorPosition(*rect, {0, kRise}, 3 * time).SetRelative())
        .Insert(2 * time, engine::UITweens::Fade(*label, 0, time));
    if (engine::Text* shadow = _shadow.Get(); shadow && shadow->Rect()) {
        shadow->SetText(text);
        shadow->raycastTarget = false;
        shadow->color.a = textColor.a * 0.8f;
        shadow->Rect()->SetAnchoredPosition(kShadowOffset);
        _appear.Insert(0, engine::UITweens::AnchorPosition(*shadow->Rect(), {0, kRise}, 3 * time).SetRelative())
            .Insert(2 * time, engine::UITweens::Fade(*shadow, 0, time));
    }
    _appear.AppendCallback([this] { GetGameObject().SetActive(false); });
    _appear.SetUnscaled().SetTarget(this);
}
