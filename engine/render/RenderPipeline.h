#pragma once
// The render phase of a frame: visibility for every renderer (headless too), then the drawing back
// end when there is one (the window). Also the scene's lighting, fog and the quality levels'
// effect on drawing.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void DrawFrame() = 0;
};

struct FogSettings {
    bool enabled = false;
    Color color{0.6f, 0.7f, 0.8f, 1};
    float start = 20;  // linear fog, world units from the camera
    float end = 150;
};

// What a quality level changes in drawing.
struct QualitySettings {
    float particleFraction = 1;  // of each system's maximum particle count
    float renderScale = 1;       // the 3D scene's resolution against the window's
    bool fog = true;
};

class RenderPipeline {
public:
    // Subscribes the render phase to the current engine (once per engine); renderers and the window call it.
    static void Attach();
    static void RenderFrame();
    // Not owned; null: headless.
    static void SetBackend(RenderBackend* backend);
    static RenderBackend* Backend();

    static inline FogSettings fog;
    static inline Color ambientLight{0.35f, 0.35f, 0.4f, 1};
    // Used when no Light component is enabled: the direction light travels, and its colour.
    static inline Vector3 lightDirection{0.3f, -1.0f, 0.5f};
    static inline Color lightColor{1, 1, 1, 1};

    // The settings of Device's current quality level. By default the lowest level keeps a quarter
    // of the particles, renders at 0.5 scale and has no fog, rising evenly to full at the highest.
    static QualitySettings Quality();
    // One entry per quality level, lowest first; empty: the default above.
    static void SetQualityTable(std::vector<QualitySettings> table);
};

}  // namespace engine
