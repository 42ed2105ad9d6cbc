#pragma once
// An image: a sprite (or a plain rectangle of colour) drawn simple, nine-sliced or partly filled.
// Filled images show `fillAmount` (0..1) of themselves, growing from `fillOrigin` by `fillMethod`.
#include <string>

#include "engine/data/FieldList.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type : int { Simple, Sliced, Tiled, Filled };
    enum class FillMethod : int { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0..3 bottom, left, top, right.

    std::string sprite;  // resource path; empty: a plain rectangle
    Type imageType = Type::Simple;  // "type" names the component in templates
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    ENGINE_FIELDS(color, material, raycastTarget, sprite, imageType, fillMethod, fillOrigin, fillAmount, fillClockwise,
                  preserveAspect)

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1
};

}  // namespace engine
