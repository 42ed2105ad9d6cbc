/*
 * Keeps current and full health, and after each change recomputes the fill from their ratio and
 * the size of its parent, which is looked up once and then kept.
 */
#include "screens/header/UIBossHealth.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"

using namespace engine;

void UIBossHealth::SetHealth(float health) {
    _health = _maxHealth = health;
    UpdateFill();
}

void UIBossHealth::OnDamaged(float damage) {
    _health -= damage;
    UpdateFill();
}

// With 30 of 120 health left this is 0.25, so a frame 400 wide gets a fill 100 wide.
float UIBossHealth::Fraction() const { return _maxHealth > 0 ? std::clamp(_health / _maxHealth, 0.0f, 1.0f) : 1.0f; }

void UIBossHealth::UpdateFill() {
    RectTransform* fill = _fill.Get();
    if (fill && !_fillparent) _fillparent = RectTransform::Of(fill->Parent());
    if (fill && _fillparent) {
        const Vector2 frame = _fillparent->Size();
        fill->SetSizeWithCurrentAnchors(0, frame.x * Fraction());
        fill->SetSizeWithCurrentAnchors(1, frame.y);
    }
    // The second test keeps a bar without a full health, where both are 0, from fading.
    if (_health <= 0 && _maxHealth > 0)
        if (auto* group = GetGameObject().GetComponent<CanvasGroup>()) UITweens::Fade(*group, 0, 0.5f);
}
