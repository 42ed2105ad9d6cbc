#pragma once
// The base of everything drawn on a canvas (images, texts). Its rectangle is its object's
// RectTransform; it draws in hierarchy order (a later sibling on top) and, when it is a raycast
// target, it is what pointer events hit.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    std::string material;  // resource path; empty: the default interface material
    bool raycastTarget = true;

    // Multiplied into the colour when drawn: set by colour transitions (tint) and fades (alpha),
    // never by content, so `color` stays what the template said.
    const Color& Tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    float FadeAlpha() const { return fadeAlpha_; }
    void SetFadeAlpha(float alpha) { fadeAlpha_ = alpha; }
    // colour x tint, with the alpha also multiplied by the fade and the canvas groups above.
    Color DrawColor() const;

    RectTransform* Rect() const;  // null when the object has a plain Transform
    Canvas* GetCanvas() const;    // the root canvas above; null outside a canvas

    void OnEnable() override;
    void OnDisable() override;

private:
    Color tint_{1, 1, 1, 1};
    float fadeAlpha_ = 1;
};

}  // namespace engine
