#pragma once
// A bar that fills by its own width: SetFill(f) makes it f x its parent's width (f clamped to
// 0..1 for the drawing only) and its parent's height; GetFill returns f as given. DOFill tweens
// from the last fill to a new one on the default clock; the tween's target is the bar's rect.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "engine/ui/RectTransform.h"

class UISlicedProgress : public engine::Component {
public:
    ENGINE_FIELDS()

    void SetFill(float fill);
    engine::Tween DOFill(float fill, float time);
    void DOKill();
    float GetFill() const { return _fill; }

private:
    bool Resolve();
    engine::Ref<engine::RectTransform> _rectTransform, _fillparent;
    float _fill = 0;
};
