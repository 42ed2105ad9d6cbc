/*
 * Keeps canvases placed over the screen or before their camera, and supplies the orderings that
 * hit-testing reads. Enabling a canvas adds it to the live list, hooks the frame end and places it
 * at once; after that ForceUpdateCanvases places each live canvas and then rebuilds the dirty
 * layouts. Placement runs from the camera choice through the scale factor to size, position and
 * local scale. Graphics are cached per canvas, while the root order is worked out anew on each
 * call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Holds the enabled canvases in the order they were enabled, which RootCanvasesTopFirst relies on
// to break ties.
std::vector<Canvas*>& Live() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// The once-a-frame step, subscribed to whichever Engine is current.
void AttachFrameHook() {
    static Subscription hook;
    // With no engine yet the hook stays empty, and the next canvas to be enabled tries again.
    if (hook.Active() || !Engine::Exists()) return;
    hook = Engine::Instance().OnEndOfFrame.Subscribe([] { Canvas::ForceUpdateCanvases(); });
}

// Walks depth first, an object's own graphics before its children's, so a parent lies below its
// children and a later sibling above an earlier one. An inactive object cuts off its whole
// subtree.
void Collect(const GameObject& o, std::vector<Graphic*>& out) {
    if (!o.ActiveInHierarchy()) return;
    for (int i = 0; i < o.ComponentCount(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(o.GetComponentAt(i)); g && g->IsActiveAndEnabled()) out.push_back(g);
    const Transform& t = o.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) Collect(t.GetChild(i)->GetGameObject(), out);
}

}  // namespace

RectTransform* Canvas::Rect() const { return RectTransform::Of(&GetTransform()); }

Camera* Canvas::EventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = worldCamera.Get(); c && c->IsActiveAndEnabled()) return c;
    if (Camera* c = RectTransform::UICamera()) return c;
    // A camera canvas that finds no camera gets null here and is then placed and hit-tested like
    // an overlay; only a world canvas falls back to the main camera.
    return renderMode == RenderMode::WorldSpace ? Camera::Main() : nullptr;
}

bool Canvas::IsRootCanvas() const {
    // The walk starts at the parent, and a disabled canvas above does not count, so disabling an
    // outer canvas can turn an inner one into a root.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return false;
    return true;
}

float Canvas::ScaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    if (!scaleWithScreenSize) return scaleFactor > 0 ? scaleFactor : 1;
    Vector2 pixels{float(Screen::Width()), float(Screen::Height())};
    if (Camera* c = EventCamera()) {
        const Vector4 r = c->PixelRect();
        pixels = {r.z, r.w};
    }
    // Both the division and the logarithm need positive numbers; a minimised or unset size gives
    // scale 1 instead.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || pixels.x <= 0 || pixels.y <= 0) return 1;
    // For 2160x1920 pixels against 1080x1920 the logs are 1 and 0. A match of 0 gives scale 2, a
    // match of 1 gives 1, and 0.5 gives 2^0.5, about 1.41, where a plain average would give 1.5.
    const float logWidth = std::log2(pixels.x / referenceResolution.x);
    const float logHeight = std::log2(pixels.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::Size() const {
    const RectTransform* rt = Rect();
    return rt ? rt->GetRect().Size() : Vector2(0, 0);
}

void Canvas::UpdatePlacement() {
    RectTransform* rt = Rect();
    // A nested canvas keeps the rectangle its own layout gives it; only a root is fitted to the
    // screen.
    if (!rt || renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
    const float s = ScaleFactor();
    Camera* camera = EventCamera();
    Vector2 pixels{float(Screen::Width()), float(Screen::Height())};
    if (camera) {
        const Vector4 r = camera->PixelRect();
        pixels = {r.z, r.w};
    }
    const Vector2 size = pixels / s;
    // Written only when something differs, so an unchanged screen causes no rectangle changes each
    // frame.
    if (rt->SizeDelta() != size || rt->AnchorMin() != Vector2(0, 0) || rt->AnchorMax() != Vector2(0, 0) ||
        rt->Pivot() != Vector2(0.5f, 0.5f)) {
        rt->SetPivot({0.5f, 0.5f});
        rt->SetPlacement({0, 0}, {0, 0}, rt->AnchoredPosition(), size);
    }
    // The overlay's world units are pixels and the pivot is central, so 2160x3840 pixels at scale
    // 2 give position (1080, 1920), size 1080x1920 and local scale 2.
    Vector3 position(pixels * 0.5f, 0);
    Quaternion rotation = Quaternions::Identity;
    float worldPerUnit = s;
    if (camera) {
        const Transform& ct = camera->GetTransform();
        // Half the height of the view at the plane: for a perspective camera it grows with
        // distance, so 60 degrees at distance 100 gives about 57.7.
        const float halfHeight = camera->orthographic
                                     ? camera->orthographicSize
                                     : planeDistance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        rotation = ct.Rotation();
        position = ct.Position() + rotation * Vector3(0, 0, planeDistance);
        // Makes the canvas height fill the view exactly: an orthographic size of 5 and 1920 canvas
        // units give 10 / 1920, about 0.0052 world units per canvas unit.
        worldPerUnit = 2 * halfHeight / size.y;
    }
    if (glm::length(rt->Position() - position) > 1e-4f) rt->SetPosition(position);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    if (std::abs(glm::dot(rt->Rotation(), rotation)) < 0.999999f) rt->SetRotation(rotation);
    if (glm::length(rt->LocalScale() - Vector3(worldPerUnit, worldPerUnit, worldPerUnit)) > 1e-6f)
        rt->SetLocalScale(Vector3(worldPerUnit));
}

const std::vector<Graphic*>& Canvas::GraphicsInDrawOrder() const {
    // The list is refilled only when the version has moved on. Callers hold a reference to the
    // cache itself, so a later call can change what they are iterating.
    if (graphicsVersion_ != RectTransform::Version()) {
        graphics_.clear();
        Collect(GetGameObject(), graphics_);
        graphicsVersion_ = RectTransform::Version();
    }
    return graphics_;
}

std::vector<Canvas*> Canvas::RootCanvasesTopFirst() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Live())
        if (c->IsRootCanvas()) roots.push_back(c);
    // Later-enabled canvases of equal rank draw later, so they are hit first.
    std::reverse(roots.begin(), roots.end());
    // Must be stable to keep the reversed order among equals: overlays enabled as A (order 5), B
    // (0), C (0) come out as A, C, B.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool ao = a->renderMode == RenderMode::ScreenSpaceOverlay, bo = b->renderMode == RenderMode::ScreenSpaceOverlay;
        if (ao != bo) return ao;
        return a->sortingOrder > b->sortingOrder;
    });
    return roots;
}

void Canvas::ForceUpdateCanvases() {
    // Placement goes first so that the layouts are rebuilt against this frame's canvas sizes.
    for (Canvas* c : Live()) c->UpdatePlacement();
    LayoutRebuilder::RebuildPending();
}

void Canvas::OnEnable() {
    Live().push_back(this);
    AttachFrameHook();
    EventSystem::Attach();
    UpdatePlacement();
}

void Canvas::OnDisable() { std::erase(Live(), this); }

}  // namespace engine
