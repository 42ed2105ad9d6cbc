#pragma once
// A camera: a perspective (vertical field of view) or orthographic projection looking along its
// object's +z, with a viewport rectangle on the screen. This is the camera's model: projections,
// conversions between world, viewport and screen points, and rays through screen points. The
// camera looks along +z with y up; its object's scale is ignored.
//
// Spaces: viewport points are 0..1 across the camera's rectangle (bottom-left 0,0); screen points
// are pixels from the bottom-left of the Screen. The z of a viewport or screen point is the
// distance in world units in front of the camera, along its forward axis.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"

namespace engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the view's height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Vector4 rect{0, 0, 1, 1};  // viewport on the screen: x, y, width, height, 0..1
    float depth = 0;            // cameras draw in increasing depth
    enum class ClearFlags : int { SolidColor, Depth, Nothing };
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: objects on layer n are drawn and seen
    ENGINE_FIELDS(orthographic, fieldOfView, orthographicSize, nearClipPlane, farClipPlane, rect, depth, clearFlags,
                  backgroundColor, cullingMask)

    // The enabled camera on an active object tagged "MainCamera" (the first enabled); null if none.
    static Camera* Main();
    // The same for any tag ("UICamera" is the interface camera).
    static Camera* WithTag(std::string_view tag);
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();

    // Width over height of the camera's pixel rectangle.
    float Aspect() const;
    // x, y, width, height in screen pixels.
    Vector4 PixelRect() const;

    Matrix4x4 WorldToCameraMatrix() const;  // to the camera's own space, +z forward
    Matrix4x4 ProjectionMatrix() const;     // camera space to clip space, depth -1..1

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    // From the near plane through the point; orthographic rays all run along the forward axis.
    Ray ViewportPointToRay(const Vector2& viewport) const;
    Ray ScreenPointToRay(const Vector2& screen) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
