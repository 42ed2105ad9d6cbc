/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a local position, on
 * the first read and then again whenever a setting or the parent's rectangle changes. Setters
 * settle the element with Resolve and then run Apply, which moves it, stores the rectangle and
 * passes the change down to children that have already resolved. Moves made from outside arrive in
 * OnPlacementChanged, which works the other way, from local position to anchored position. Two
 * counters shared by all elements let caches notice a changed placement (version_) or a changed
 * tree (structureVersion_).
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {

// The tolerance absorbs float rounding, so adding the anchor point and subtracting it again does
// not look like a move.
bool Near(const Vector2& a, const Vector2& b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f; }

}  // namespace

// Copies the five settings and leaves everything derived at its defaults. The copy is therefore
// unresolved, and the cached pointers to the source's children and components are not carried
// over.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_),
      pivot_(other.pivot_) {}

// Without a rect transform as parent this is an all-zero rectangle: anchors then add nothing and
// the size is just the size delta. Otherwise GetRect settles the parent first, and so on up the
// chain.
Rect RectTransform::ParentRect() const {
    const auto* parent = RectTransform::Of(Parent());
    return parent ? parent->GetRect() : Rect{};
}

void RectTransform::Resolve() const {
    if (resolved_ && parentSeen_ == Parent()) return;
    auto* self = const_cast<RectTransform*>(this);
    // Set before Apply: children that follow ask this element for its rectangle, which comes back
    // here and must return at once instead of recursing.
    resolved_ = true;
    self->Apply();
}

// Example: in a 200 x 100 parent with a centred pivot, anchors (0, 0) to (1, 1), size delta (-20,
// -10), pivot (0, 0.5) and anchored position (10, 0) give size (180, 90), anchor point (-100, 0)
// and local position (-90, 0). The rectangle then runs from -90 to 90 across the parent, a margin
// of 10 on both sides.
bool RectTransform::Apply() {
    const Rect parent = ParentRect();
    parentSeen_ = Parent();
    const Vector2 size = parent.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    const Rect rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    anchorRef_ = parent.Min() + parent.Size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    const Vector2 local = anchorRef_ + anchoredPosition_;
    const Vector3& current = LocalPosition();
    if (!Near(Vector2(current), local)) {
        // Tells OnPlacementChanged that this move comes from the settings, so it does not derive
        // the anchored position back from it. Only x and y are derived; z is kept.
        applying_ = true;
        SetLocalPosition(Vector3(local, current.z));
        applying_ = false;
    }
    // Children depend on this rectangle alone, in this element's own space, so a pure move needs
    // no work below. A pivot change alters x and y without the size: children follow, but no
    // layout is marked.
    if (rect == rect_) return false;
    const bool resized = !Near(rect.Size(), rect_.Size());
    rect_ = rect;
    SetHasChanged(true);
    BumpVersion();
    // rect_ must already hold the new value, because the children read it through GetRect.
    ChildrenFollow();
    if (resized) LayoutRebuilder::MarkLayoutForRebuild(*this);
    return true;
}

// Unresolved children are skipped; they will use the current rectangle when first read.
void RectTransform::ChildrenFollow() {
    for (int i = 0; i < ChildCount(); ++i)
        if (auto* child = RectTransform::Of(GetChild(i)); child && child->resolved_) child->Apply();
}

Vector2 RectTransform::AnchoredPosition() const {
    Resolve();
    return anchoredPosition_;
}

const Rect& RectTransform::GetRect() const {
    Resolve();
    return rect_;
}

void RectTransform::SetAnchorMin(const Vector2& v) { SetPlacement(v, anchorMax_, AnchoredPosition(), sizeDelta_); }
void RectTransform::SetAnchorMax(const Vector2& v) { SetPlacement(anchorMin_, v, AnchoredPosition(), sizeDelta_); }
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) { SetPlacement(min, max, AnchoredPosition(), sizeDelta_); }
void RectTransform::SetSizeDelta(const Vector2& v) { SetPlacement(anchorMin_, anchorMax_, AnchoredPosition(), v); }
void RectTransform::SetAnchoredPosition(const Vector2& v) { SetPlacement(anchorMin_, anchorMax_, v, sizeDelta_); }

// The anchored position is kept, so the rectangle shifts around the pivot point. With both anchors
// at one point and a width of 100, going from pivot x 0.5 to 0 changes the left edge from -50 to 0
// and the element appears 50 further right.
void RectTransform::SetPivot(const Vector2& v) {
    Resolve();
    pivot_ = v;
    Apply();
}

void RectTransform::SetPlacement(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& anchoredPosition,
                                 const Vector2& sizeDelta) {
    // Settles first, so that even a call that changes nothing leaves the element placed.
    Resolve();
    // Unchanged settings: the element already follows its parent (layouts set most of them again).
    if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && anchoredPosition == anchoredPosition_ && sizeDelta == sizeDelta_)
        return;
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    Apply();
}

// Solves Apply's size formula for the delta. With a parent 400 wide and anchors at 0.25 and 0.75,
// the stretch is 200, so a size of 150 needs a delta of -50. Only the delta is stored: a later
// change of the parent's size still stretches the element.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = ParentRect();
    Vector2 delta = sizeDelta_;
    delta[axis] = size - parent.Size()[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect& r = GetRect();
    return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.y + r.height, 0}),
            TransformPoint({r.x + r.width, r.y + r.height, 0}), TransformPoint({r.x + r.width, r.y, 0})};
}

const Matrix4x4& RectTransform::WorldToLocalCached() const {
    if (!inverseValid_) {
        // Resolving may move the element and clear inverseValid_, so it comes before the inverse
        // is taken and the flag is set last.
        Resolve();
        worldToLocal_ = glm::inverse(LocalToWorld());
        inverseValid_ = true;
    }
    return worldToLocal_;
}

bool RectTransform::ScreenPointToWorldPoint(const Vector2& screen, const Camera* camera, Vector3& world) const {
    Ray ray;
    if (camera) ray = camera->ScreenPointToRay(screen);
    else ray = Ray{Vector3(screen, 0), Vectors::Forward};
    Resolve();
    const Vector3 normal = Rotation() * Vectors::Forward;
    // Ray against plane: the distance along the ray is the offset to the plane over this value,
    // both measured along the normal. Near zero the element is seen edge-on and there is no usable
    // hit.
    const float denom = glm::dot(ray.direction, normal);
    if (std::abs(denom) < 1e-6f) return false;
    const float t = glm::dot(Position() - ray.origin, normal) / denom;
    if (camera && t < 0) return false;  // behind the camera; the overlay's ray is a line
    world = ray.GetPoint(t);
    return true;
}

bool RectTransform::ScreenPointToLocalPoint(const Vector2& screen, const Camera* camera, Vector2& local) const {
    Vector3 world;
    if (!ScreenPointToWorldPoint(screen, camera, world)) return false;
    local = Vector2(WorldToLocalCached() * Vector4(world, 1));
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen, const Camera* camera) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screen, camera, local) && GetRect().Contains(local);
}

Vector2 RectTransform::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    return camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
}

// Goes through screen pixels, the one space both cameras share.
bool RectTransform::WorldPointToLocalPoint(const Vector3& world, const Camera* sceneCamera, const Camera* uiCamera,
                                           Vector2& local) const {
    return ScreenPointToLocalPoint(WorldToScreenPoint(sceneCamera, world), uiCamera, local);
}

Camera* RectTransform::UICamera() { return Camera::WithTag("UICamera"); }

void RectTransform::OnPlacementChanged() {
    // Cleared ahead of every return below, since moves made by Apply outdate the inverse too.
    inverseValid_ = false;
    BumpVersion();
    if (Parent() != parentSeen_) ++structureVersion_;  // reparented (checked first: even before resolving)
    if (applying_) return;
    if (!resolved_) {
        // A copy just placed in a hierarchy: settle from its settings first, so a placement asked
        // for right after (Instantiate at a position) moves it from there.
        if (Parent()) Resolve();
        return;
    }
    if (Parent() != parentSeen_) {
        // Reparented: the local position stays, so the anchored position moves with the new parent.
        if (const auto* old = RectTransform::Of(parentSeen_)) LayoutRebuilder::MarkLayoutForRebuild(*old);
        const Rect parent = ParentRect();
        parentSeen_ = Parent();
        anchorRef_ = parent.Min() + parent.Size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
        // A child whose local x stays at 30 under a new anchor point at -100 gets an anchored x of
        // 130.
        anchoredPosition_ = Vector2(LocalPosition()) - anchorRef_;
        const Vector2 size = parent.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
        const Rect rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
        if (!(rect == rect_)) {
            rect_ = rect;
            ChildrenFollow();
            LayoutRebuilder::MarkLayoutForRebuild(*this);
        }
        // The new parent's group gained a child and must arrange it, even when the rectangle came
        // out the same.
        MarkParentLayout();
        return;
    }
    const Vector2 anchored = Vector2(LocalPosition()) - anchorRef_;
    if (Near(anchored, anchoredPosition_)) {
        // Nothing of ours moved: an ancestor moved, or the sibling order changed (never during a
        // rebuild, which only places and sizes).
        if (!LayoutRebuilder::Rebuilding()) ++structureVersion_;
        MarkParentLayout();
        return;
    }
    // The element itself was moved: the setting absorbs the offset, and the rectangle, being
    // relative to the pivot, stays valid.
    anchoredPosition_ = anchored;
}

// Returns early during a rebuild, when marks are ignored anyway, which also saves looking through
// the parent's components.
void RectTransform::MarkParentLayout() const {
    if (LayoutRebuilder::Rebuilding()) return;
    if (const auto* parent = RectTransform::Of(Parent()); parent && parent->HasLayoutGroup())
        LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

void RectTransform::OnEnable() {
    ++structureVersion_;
    Resolve();
    BumpVersion();
    MarkParentLayout();
}

void RectTransform::OnDisable() {
    ++structureVersion_;
    BumpVersion();
    MarkParentLayout();
}

// Keeps raw pointers to the enabled components, so whatever enables, disables or removes a layout
// component has to call InvalidateLayoutComponents. One component can be in both lists.
void RectTransform::RefreshLayoutCache() const {
    if (layoutCacheValid_) return;
    layoutElements_.clear();
    layoutControllers_.clear();
    hasLayoutGroup_ = false;
    const GameObject& o = GetGameObject();
    for (int i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* e = dynamic_cast<ILayoutElement*>(c)) layoutElements_.push_back(e);
        if (auto* l = dynamic_cast<ILayoutController*>(c)) {
            layoutControllers_.push_back(l);
            hasLayoutGroup_ = hasLayoutGroup_ || l->IsGroup();
        }
    }
    layoutCacheValid_ = true;
}

// The counter is shared, so one structural change anywhere makes each element refill its list on
// its next call. It starts at 1 and the stored value at 0, which forces the first fill. Callers
// get the cached vector itself: a refill during a loop over it would invalidate the loop's
// iterators.
const std::vector<RectTransform*>& RectTransform::ActiveRectChildren() const {
    if (rectChildrenVersion_ != structureVersion_) {
        rectChildren_.clear();
        for (int i = 0; i < ChildCount(); ++i)
            if (RectTransform* child = Of(GetChild(i)); child && child->GetGameObject().ActiveInHierarchy())
                rectChildren_.push_back(child);
        rectChildrenVersion_ = structureVersion_;
    }
    return rectChildren_;
}

const std::vector<ILayoutElement*>& RectTransform::LayoutElements() const {
    RefreshLayoutCache();
    return layoutElements_;
}

const std::vector<ILayoutController*>& RectTransform::LayoutControllers() const {
    RefreshLayoutCache();
    return layoutControllers_;
}

bool RectTransform::HasLayoutGroup() const {
    RefreshLayoutCache();
    return hasLayoutGroup_;
}

}  // namespace engine
