/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * OnEnable and OnDisable maintain the shared list that the tag lookups and the renderer read.
 * PixelRect feeds Aspect, which feeds both the projection and its hand-written inverse in
 * ViewportToWorldPoint, so a change to one of the two must be matched in the other. Screen
 * conversions go through viewport space, and rays start from unprojected points.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// A function-local static exists from its first use, so a camera enabled during static
// initialisation still finds the list.
std::vector<Camera*>& Live() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera* Camera::Main() { return WithTag("MainCamera"); }

Camera* Camera::WithTag(std::string_view tag) {
    for (Camera* c : Live())
        if (c->GetGameObject().CompareTag(tag)) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras() { return Live(); }

void Camera::OnEnable() {
    Live().push_back(this);
    RenderPipeline::Attach();  // a camera alone still has its visibility pass and its drawing
}

// The list holds bare pointers, so this must run before a camera is destroyed.
void Camera::OnDisable() { std::erase(Live(), this); }

Vector4 Camera::PixelRect() const {
    const float w = float(Screen::Width()), h = float(Screen::Height());
    return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}

float Camera::Aspect() const {
    const Vector4 r = PixelRect();
    // A rectangle without height gives a square aspect instead of a division by zero.
    return r.w > 0 ? r.z / r.w : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Scale is left out, so view z stays in world units.
    return glm::inverse(glm::translate(Matrix4x4(1), t.Position()) * glm::mat4_cast(t.Rotation()));
}

Matrix4x4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic)
        return glm::orthoLH_NO(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                               nearClipPlane, farClipPlane);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = WorldToCameraMatrix() * Vector4(world, 1);
    const Vector4 clip = ProjectionMatrix() * view;
    // The sign of w is kept: behind a perspective camera both w and view.z are negative.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Half the view's extent at the point's distance, then back to the world.
    const float halfHeight = orthographic ? orthographicSize : viewport.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    // With a 90 degree field of view and z 10, halfHeight is 10; viewport y 0.75 then lies 5 units
    // up.
    const float halfWidth = halfHeight * Aspect();
    const Vector3 local((viewport.x * 2 - 1) * halfWidth, (viewport.y * 2 - 1) * halfHeight, viewport.z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Vector4 r = PixelRect();
    // With r.x 960 and r.z 960, screen x 1440 gives 0.5.
    return {r.z > 0 ? (screen.x - r.x) / r.z : 0, r.w > 0 ? (screen.y - r.y) / r.w : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Vector4 r = PixelRect();
    return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    Ray ray;
    ray.origin = ViewportToWorldPoint(Vector3(viewport, nearClipPlane));
    if (orthographic) {
        ray.direction = GetTransform().Rotation() * Vectors::Forward;
    } else {
        // A second point one unit deeper gives the slant of the perspective ray.
        const Vector3 far = ViewportToWorldPoint(Vector3(viewport, nearClipPlane + 1));
        ray.direction = glm::normalize(far - ray.origin);
    }
    return ray;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    return ViewportPointToRay(Vector2(ScreenToViewportPoint(Vector3(screen, 0))));
}

}  // namespace engine
