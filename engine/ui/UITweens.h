#pragma once
// Tweens of interface elements. Each has the element as its target: killed by Tweens::Kill on it
// and dropped once it is destroyed.
#include "engine/time/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::UITweens {

// A canvas group's alpha.
Tween Fade(CanvasGroup& group, float end, float duration);
// A graphic's (image's, text's) colour, or its colour's alpha alone.
Tween Color(Graphic& graphic, const engine::Color& end, float duration);
Tween Fade(Graphic& graphic, float endAlpha, float duration);
// An image's fill amount (0..1).
Tween Fill(Image& image, float end, float duration);
// A rect transform's anchored position.
Tween AnchorPosition(RectTransform& rect, const Vector2& end, float duration);

}  // namespace engine::UITweens
