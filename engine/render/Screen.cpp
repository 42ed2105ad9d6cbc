/*
 * Changes the one shared screen state, correcting bad values on entry so that readers find
 * positive sizes and density.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetResolution(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void Screen::SetDpi(float dpi) { dpi_ = dpi > 0 ? dpi : ReferenceDpi; }

void Screen::Reset() {
    width_ = DefaultWidth;
    height_ = DefaultHeight;
    dpi_ = ReferenceDpi;
}

}  // namespace engine
