#pragma once
// Scrolls the texture of its image's material one tile width every `time` seconds, for ever
// (the material's "_MainTex_OffsetX"). An image on the default material stays still, with a
// warning. Default clock.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Ease.h"
#include "engine/ui/Image.h"

class UITiler : public engine::Component {
public:
    float time = 1;
    engine::Ease ease = engine::Ease::Linear;
    ENGINE_FIELDS(time, ease)

    engine::Ref<engine::Image> _img;

    void Start() override;
};
