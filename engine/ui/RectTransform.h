#pragma once
// The placement of an interface element: a rectangle positioned against its parent's rectangle by
// anchors (fractions of the parent's size), a pivot (a fraction of its own size), a size delta and
// an anchored position (the pivot's offset from the anchor point), in the parent's units.
//
// The anchors, pivot, size delta and anchored position are the element's own settings; its local
// position is derived from them and its parent's rectangle, and follows whenever either changes.
// Setting the local position directly (or moving the element in the world) keeps the anchors and
// changes the anchored position. Reparenting keeps the local position.
#include <array>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"

namespace engine {

class Camera;
class ILayoutElement;
class ILayoutController;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform final : public Transform {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    // The rect transform behind a transform, or null; cheaper than a dynamic_cast on hot paths.
    static RectTransform* Of(Transform* t) {
        return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
    }
    static const RectTransform* Of(const Transform* t) {
        return t && typeid(*t) == typeid(RectTransform) ? static_cast<const RectTransform*>(t) : nullptr;
    }

    const Vector2& AnchorMin() const { return anchorMin_; }
    const Vector2& AnchorMax() const { return anchorMax_; }
    const Vector2& Pivot() const { return pivot_; }
    const Vector2& SizeDelta() const { return sizeDelta_; }
    Vector2 AnchoredPosition() const;
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);
    // Every setting at once (one update of the element and its children).
    void SetPlacement(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& anchoredPosition,
                      const Vector2& sizeDelta);
    // Makes the rectangle `size` wide (axis 0) or high (axis 1) whatever the anchors stretch.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in the element's own space: (0, 0) is the pivot.
    const Rect& GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vector3, 4> WorldCorners() const;

    // Screen points (pixels, bottom-left origin) through `camera`; null means the screen-space
    // overlay, where world units are screen pixels. False when the ray misses the element's plane.
    bool ScreenPointToWorldPoint(const Vector2& screen, const Camera* camera, Vector3& world) const;
    bool ScreenPointToLocalPoint(const Vector2& screen, const Camera* camera, Vector2& local) const;
    bool ContainsScreenPoint(const Vector2& screen, const Camera* camera) const;
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
    // A world point seen by `sceneCamera`, in this rectangle's space through the interface camera
    // (null: the overlay). False when the point's screen position misses the rectangle's plane.
    bool WorldPointToLocalPoint(const Vector3& world, const Camera* sceneCamera, const Camera* uiCamera,
                                Vector2& local) const;
    // The camera on the object tagged "UICamera"; null if there is none.
    static Camera* UICamera();

    // World to local, cached until the placement changes (hit-testing runs on it).
    const Matrix4x4& WorldToLocalCached() const;

    // Bumped by every change of placement, order or activation of any element; caches of the
    // interface (draw order, hit lists) compare against it.
    static std::uint64_t Version() { return version_; }
    static void BumpVersion() { ++version_; }

    // The children that are rect transforms and active in the hierarchy, in sibling order; cached
    // until the structure of the interface changes (a child enabled, disabled, moved to another
    // parent or reordered).
    const std::vector<RectTransform*>& ActiveRectChildren() const;

    // The layout components live on this object (elements and controllers), cached.
    const std::vector<ILayoutElement*>& LayoutElements() const;
    const std::vector<ILayoutController*>& LayoutControllers() const;
    bool HasLayoutGroup() const;
    void InvalidateLayoutComponents() { layoutCacheValid_ = false; }

    ENGINE_FIELDS(("anchorMin", anchorMin_), ("anchorMax", anchorMax_), ("anchoredPosition", anchoredPosition_),
                  ("sizeDelta", sizeDelta_), ("pivot", pivot_))

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnPlacementChanged() override;

private:
    void Resolve() const;  // derives the rectangle and local position the first time (or after a clone)
    Rect ParentRect() const;
    // Recomputes from the parent's rectangle, moves the element, tells the children; true if the rectangle changed.
    bool Apply();
    void ChildrenFollow();
    void RefreshLayoutCache() const;
    void MarkParentLayout() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};

    // Derived.
    mutable Rect rect_{};
    mutable Vector2 anchorRef_{0, 0};  // the anchor point in the parent's space
    mutable const Transform* parentSeen_ = nullptr;
    mutable bool resolved_ = false;
    bool applying_ = false;
    mutable Matrix4x4 worldToLocal_{1};
    mutable bool inverseValid_ = false;
    mutable std::vector<ILayoutElement*> layoutElements_;
    mutable std::vector<ILayoutController*> layoutControllers_;
    mutable bool hasLayoutGroup_ = false;
    mutable bool layoutCacheValid_ = false;
    mutable std::vector<RectTransform*> rectChildren_;
    mutable std::uint64_t rectChildrenVersion_ = 0;  // structureVersion_ when rectChildren_ was taken

    static inline std::uint64_t structureVersion_ = 1;

    static inline std::uint64_t version_ = 1;
};

}  // namespace engine
