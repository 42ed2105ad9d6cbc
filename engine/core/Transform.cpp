/*
 * Computes a node's world placement from its chain of local placements and edits the tree those
 * chains run through. Setters write local values and call Invalidate, which marks the subtree
 * stale; LocalToWorld rebuilds matrices on the next read, ancestors first. World-space setters
 * convert into the parent's space and then use the local ones. Parent and child links live in
 * GameObject, so reparenting moves owning pointers there before the placement is recomputed.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace engine {
namespace {

// parent * local: glm's product, sum for sum in its order (so the same bits), written out so that
// every build type inlines it; glm's own calls a function per column term unless optimised hard.
Matrix4x4 Product(const Matrix4x4& a, const Matrix4x4& b) {
    // Matrices are column-major: i picks the column and k the row. With a parent at x = 1 and a
    // local offset of y = 2, both unrotated and unscaled, column 3 comes out as (1, 2, 0, 1).
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) r[i][k] = a[0][k] * b[i][0] + a[1][k] * b[i][1] + a[2][k] * b[i][2] + a[3][k] * b[i][3];
    return r;
}

}  // namespace

// Copies the local placement only. The cached matrix, flags and version take their defaults, so
// the copy starts dirty and builds its matrix from its own parent.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

// A clean child implies clean ancestors, because LocalToWorld rebuilds upwards first; a dirty node
// therefore has only dirty nodes below. Moving a parent twice with no read or cleared flag in
// between walks the subtree once.
void Transform::Invalidate() {
    hasChanged_ = true;
    OnPlacementChanged();
    if (dirty_ && belowChanged_) return;  // everything below is stale and flagged already
    dirty_ = true;
    belowChanged_ = true;
    for (auto& child : GetGameObject().children_) child->GetTransform().Invalidate();
}

void Transform::SetHasChanged(bool changed) {
    hasChanged_ = changed;
    // Clearing breaks the promise made by belowChanged_ on the ancestors, not on this node, so the
    // loop starts at the parent. It can stop at the first false flag, since those above it are
    // false already.
    if (changed) return;
    // The next move above must come down this far again.
    for (Transform* p = Parent(); p && p->belowChanged_; p = p->Parent()) p->belowChanged_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Unit length keeps scale out of the matrix built from this quaternion and out of the products
    // in Rotation().
    localRotation_ = glm::normalize(q);
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Invalidate();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    Invalidate();
}

const Matrix4x4& Transform::LocalToWorld() const {
    if (dirty_) {
        // Translation * rotation * scale, written out: the rotation's axes scaled, the position last.
        const glm::mat3 r = glm::mat3_cast(localRotation_);
        Matrix4x4 local;
        for (int i = 0; i < 3; ++i) {
            for (int k = 0; k < 3; ++k) local[i][k] = r[i][k] * localScale_[i];
            local[i][3] = 0.0f * localScale_[i];  // as the scaled axis of a 4x4 rotation: -0 for a mirror
        }
        local[3] = Vector4(localPosition_, 1);
        const Transform* parent = Parent();
        // Recurses up to the nearest clean ancestor, so an unchanged upper chain costs nothing.
        localToWorld_ = parent ? Product(parent->LocalToWorld(), local) : local;
        dirty_ = false;
        ++worldVersion_;
    }
    return localToWorld_;
}

Matrix4x4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

// Multiplies quaternions up the chain, parents on the left, rather than extracting rotation from
// the matrix, where scale would distort it.
Quaternion Transform::Rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* p = Parent(); p; p = p->Parent()) q = p->localRotation_ * q;
    return q;
}

// Per-axis product that ignores rotation: under a parent scaled (2, 1, 1), a child turned 90
// degrees about Z still reports 2 on x, though its y axis is the one stretched.
Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = Parent(); p; p = p->Parent()) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    const Transform* parent = Parent();
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    const Transform* parent = Parent();
    if (!parent) return SetLocalPositionAndRotation(p, q);
    SetLocalPositionAndRotation(parent->InverseTransformPoint(p), glm::inverse(parent->Rotation()) * q);
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // A local delta is rotated but not scaled, so the distance covered in the world equals its
    // length.
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    const Quaternion r = Quaternions::Euler(eulerDegrees);
    // Multiplying on the left turns about world axes, on the right about the object's own.
    if (worldSpace) SetRotation(r * Rotation());
    else SetLocalRotation(localRotation_ * r);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    const Vector3 direction = worldPoint - Position();
    if (glm::dot(direction, direction) < 1e-12f) return;  // nowhere to look: keep the rotation
    SetRotation(Quaternions::LookRotation(direction, up));
}

Transform* Transform::Parent() const {
    GameObject* p = GetGameObject().parent_;
    return p ? p->transform_ : nullptr;
}

Transform& Transform::Root() const {
    const Transform* t = this;
    while (Transform* p = t->Parent()) t = p;
    return const_cast<Transform&>(*t);
}

int Transform::ChildCount() const { return int(GetGameObject().children_.size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = GetGameObject().children_;
    // The sign test comes first because a negative index cast to size_t would become huge.
    if (index < 0 || std::size_t(index) >= children.size()) return nullptr;
    return children[std::size_t(index)]->transform_;
}

int Transform::GetSiblingIndex() const {
    const GameObject& self = GetGameObject();
    if (!self.parent_) return self.scene_ ? self.scene_->IndexOf(self) : 0;
    const auto& siblings = self.parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &self) return int(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& self = GetGameObject();
    if (!self.parent_) {
        if (!self.scene_) return;
        Scene& scene = *self.scene_;
        auto owned = scene.TakeRoot(self);
        scene.AddRoot(std::move(owned), std::clamp(index, 0, scene.RootCount()));
        return;
    }
    auto& siblings = self.parent_->children_;
    const int from = GetSiblingIndex();
    // The target is the index after removal: moving A to 2 in A, B, C, D leaves B, C, D, then
    // gives B, C, A, D.
    const int to = std::clamp(index, 0, int(siblings.size()) - 1);
    if (from == to) return;
    auto owned = std::move(siblings[std::size_t(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(owned));
    // Sibling order does not affect any matrix, so only this node is flagged and notified, without
    // Invalidate.
    hasChanged_ = true;
    OnPlacementChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == &ancestor) return true;
    return false;
}

// Takes the first child matching each segment and does not backtrack to a later namesake. An empty
// path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : t->GetGameObject().children_)
            if (child->Name() == name) {
                next = child->transform_;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject& self = GetGameObject();
    if (parent == Parent()) return;
    // IsChildOf counts the node itself, so this also refuses making it its own parent.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("SetParent: '", parent->GetGameObject().Path(), "' is below '", self.Path(), "'; the hierarchy is unchanged");
        return;
    }
    // Read before unlinking, while the old parent chain still defines them.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();

    std::unique_ptr<GameObject> owned;
    if (self.parent_) {
        auto& siblings = self.parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &self; });
        owned = std::move(*it);
        siblings.erase(it);
    } else {
        owned = self.scene_->TakeRoot(self);
    }
    if (parent) {
        GameObject& p = parent->GetGameObject();
        self.parent_ = &p;
        self.scene_ = nullptr;
        p.children_.push_back(std::move(owned));
    } else {
        // The old parent leads to the scene, so it must be read before parent_ is cleared.
        Scene* scene = self.parent_ ? self.parent_->GetScene() : nullptr;
        self.parent_ = nullptr;
        (scene ? *scene : SceneManager::ActiveScene()).AddRoot(std::move(owned));
    }
    dirty_ = false;  // force Invalidate to walk the subtree
    Invalidate();
    if (worldPositionStays) {
        const Transform* p = Parent();
        if (p) {
            localPosition_ = p->InverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(glm::inverse(p->Rotation()) * worldRot);
            const Vector3 ps = p->LossyScale();
            // World scale 6 under a parent scale of 2 gives 3; a zero parent axis gives 0 instead
            // of dividing by zero.
            localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                  ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
        // The first Invalidate left both flags set, which would stop the second at this node.
        dirty_ = false;
        Invalidate();
    }
    // Runs last, when ownership, parent and placement are settled.
    LifeCycle::Refresh(self);
}

// Each SetParent removes the front child from the list, so index 0 is the next one and the loop
// ends. World placement is kept by default.
void Transform::DetachChildren() {
    while (ChildCount() > 0) GetChild(0)->SetParent(nullptr);
}

}  // namespace engine
