/*
 * Eases from a to b along parts of a sine wave, with t = 0 giving a and t = 1 giving b, up to
 * float rounding.
 */
#include "foundation/Interp.h"

#include <algorithm>
#include <cmath>

namespace Interp {

namespace {
constexpr float Pi = 3.1415927f;
float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
}  // namespace

float SineIn(float a, float b, float t) { return a + (b - a) * std::sin(Clamp01(t) * Pi * 0.5f); }

float SineOut(float a, float b, float t) {
    // The angle runs from 1.5 to 2 pi, where sine climbs from -1 to 0: t = 0.5 gives about 0.29 of
    // the way.
    return a + (b - a) * (std::sin((Clamp01(t) * 0.5f + 1.5f) * Pi) + 1.0f);
}

float SineInOut(float a, float b, float t) {
    return a + (b - a) * (std::sin((Clamp01(t) + 1.5f) * Pi) * 0.5f + 0.5f);
}

}  // namespace Interp
