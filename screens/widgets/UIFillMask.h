#pragma once
// A bar masked by its width: SetFillAmount(a) makes it a x the width it had when created (a
// clamped to 0..1), at once or over timeToFill (default clock), and writes "{a x 100}%" on the
// optional label.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UIFillMask : public engine::Component {
public:
    float timeToFill = 0.3f;
    engine::Ref<engine::Text> progres;
    ENGINE_FIELDS(timeToFill, progres)

    float _maxWidth = 0;
    engine::Ref<engine::RectTransform> _rect;

    void SetFillAmount(float amount, bool animate);

    void Awake() override;
};
