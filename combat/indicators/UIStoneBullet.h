#pragma once
// A pip of the stone indicator: a UIToggle whose body and glow take the colour of the stone its
// shot fires; a pip without a stone is plain white with its glow hidden.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Image.h"
#include "screens/anim/UIToggle.h"

class UIStoneBullet : public UIToggle {
public:
    engine::Ref<engine::Image> glowRef;
    engine::Ref<engine::Image> image;
    ENGINE_FIELDS_BASE(UIToggle, glowRef, image)

    static constexpr float kGlowAlpha = 0.5f;

    void SetColor(const engine::Color& color, bool glow);
};
