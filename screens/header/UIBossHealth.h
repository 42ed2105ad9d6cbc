#pragma once
// The boss health bar (header BossHealth): the fill is the frame's width times the share of health
// left; at 0 the header fades out over 0.5 s and stays out until the scene reloads. Used before
// SetHealth (no full health yet) it shows a full bar.
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIHeader.h"

class UIBossHealth : public UIHeader {
public:
    engine::Ref<engine::RectTransform> _fill;
    ENGINE_FIELDS_BASE(UIHeader, _fill)

    float _health = 0, _maxHealth = 0;

    void SetHealth(float health);
    void OnDamaged(float damage);
    // The share the bar shows: health / full health in 0..1, 1 without a full health.
    float Fraction() const;

private:
    void UpdateFill();
    engine::Ref<engine::RectTransform> _fillparent;
};
