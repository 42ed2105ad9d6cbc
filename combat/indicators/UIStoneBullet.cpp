/*
 * Draws a pip in its stone's colour with a half-transparent glow, or in white with the glow object
 * switched off.
 */
#include "combat/indicators/UIStoneBullet.h"

#include "engine/core/GameObject.h"

void UIStoneBullet::SetColor(const engine::Color& color, bool glow) {
    const engine::Color shown = glow ? color : engine::Color(1);
    if (engine::Image* body = image.Get()) body->color = shown;
    if (engine::Image* g = glowRef.Get()) {
        g->color = engine::Color(shown.r, shown.g, shown.b, kGlowAlpha);
        g->GetGameObject().SetActive(glow);
    }
}
