#pragma once
// The pixels of a blast's orange in a window shot: how much of the frame the explosions fill.
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace testsupport {

inline int BlastPixels(const engine::Texture& shot) {
    int n = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x) {
            const engine::Color p = shot.GetPixel(x, y);
            n += p.r > 0.8f && p.g > 0.4f && p.g < 0.7f && p.b < 0.25f;
        }
    return n;
}

}  // namespace testsupport
