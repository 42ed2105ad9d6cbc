#pragma once
// A banner or effect of the weekly board that is only ever switched on (a completed lap, the
// completed week, "not enough gems", a tile's landing ring): each time its object is enabled it
// pops in, stays `hold` seconds, fades out and switches itself off. Unscaled time.
#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

class WeeklyBanner : public engine::Component {
public:
    float popIn = 0.3f, hold = 1.2f, fadeOut = 0.3f;
    float startScale = 0.2f, endScale = 1;
    ENGINE_FIELDS(popIn, hold, fadeOut, startScale, endScale)

    float elapsed = 0;

    void OnEnable() override { elapsed = 0; Apply(); }
    void Update() override;

private:
    void Apply();
};
