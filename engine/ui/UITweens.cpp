/*
 * Builds tweens that read an element's current value through one closure and write the new one
 * through another. The closures hold a plain pointer to the element, so SetTarget is what ties the
 * tween to its lifetime.
 */
#include "engine/ui/UITweens.h"

namespace engine::UITweens {

Tween Fade(CanvasGroup& group, float end, float duration) {
    CanvasGroup* g = &group;
    return Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, end, duration).SetTarget(g);
}

// Writes all four channels, so it competes with an alpha Fade running on the same graphic. The
// type is written engine::Color because this function's name hides it here.
Tween Color(Graphic& graphic, const engine::Color& end, float duration) {
    Graphic* g = &graphic;
    return Tweens::To([g] { return g->color; }, [g](const engine::Color& c) { g->color = c; }, end, duration).SetTarget(g);
}

Tween Fade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    return Tweens::To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration).SetTarget(g);
}

Tween Fill(Image& image, float end, float duration) {
    Image* i = &image;
    return Tweens::To([i] { return i->FillAmount(); }, [i](float f) { i->SetFillAmount(f); }, end, duration).SetTarget(i);
}

Tween AnchorPosition(RectTransform& rect, const Vector2& end, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->AnchoredPosition(); }, [r](const Vector2& p) { r->SetAnchoredPosition(p); }, end,
                      duration)
        .SetTarget(r);
}

}  // namespace engine::UITweens
