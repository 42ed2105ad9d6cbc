#pragma once
// The root of an interface: a rectangle that covers the screen (overlay, or a plane in front of a
// camera) or stands in the world. A screen canvas scales with the screen against a reference
// resolution: the scale is a blend, in log space, of the width and height ratios (0 matches the
// width, 1 the height). Everything under it draws in hierarchy order (a later sibling on top);
// canvases draw in increasing sorting order.
//
// Once a frame, at the end of the frame before drawing, every canvas follows the screen and its
// camera, and the layouts marked dirty are rebuilt.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

class Canvas : public Component {
public:
    enum class RenderMode : int { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;     // screen-space camera and world canvases; empty: the "UICamera" camera
    float planeDistance = 100;   // screen-space camera: world units in front of the camera
    int sortingOrder = 0;
    bool scaleWithScreenSize = true;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // the scale when not scaling with the screen
    ENGINE_FIELDS(renderMode, worldCamera, planeDistance, sortingOrder, scaleWithScreenSize, referenceResolution,
                  matchWidthOrHeight, scaleFactor)

    // Screen pixels per canvas unit (1 for world canvases).
    float ScaleFactor() const;
    // The canvas rectangle's size in canvas units.
    Vector2 Size() const;
    RectTransform* Rect() const;
    // The camera pointer rays go through: null for the overlay.
    Camera* EventCamera() const;
    bool IsRootCanvas() const;
    // Places the canvas rectangle over the screen or in front of its camera (not for world canvases).
    void UpdatePlacement();

    // The live graphics under this canvas, bottom first.
    const std::vector<Graphic*>& GraphicsInDrawOrder() const;

    // The live root canvases, topmost first (overlay above camera and world canvases, then by sorting order).
    static std::vector<Canvas*> RootCanvasesTopFirst();
    // Every canvas follows the screen, then the dirty layouts rebuild; runs once a frame by itself.
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;

private:
    mutable std::vector<Graphic*> graphics_;
    mutable std::uint64_t graphicsVersion_ = 0;
};

}  // namespace engine
