#pragma once
// On the gun screen's suitcase, whose opening plays each time the screen opens (its object is
// enabled with the screen): at the end of the opening, `openTime` unscaled seconds after the
// enable, OnSuitcaseOpenAnimFinished raises OnSuitcaseOpened (bound to UICustomize's).
#include "engine/core/Component.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "engine/ui/UIEvent.h"

class UICustomizeSuitcaseAnimEvents : public engine::Component {
public:
    engine::UIEvent<> OnSuitcaseOpened;
    float openTime = 0.45f;  // seconds: the length of the opening the object's animations play
    ENGINE_FIELDS(OnSuitcaseOpened, openTime)

    void OnSuitcaseOpenAnimFinished();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween opening_;
};
