#pragma once
// Placement of a GameObject: local position, rotation and scale relative to its parent, with the
// world placement derived (and cached until something above changes). The hierarchy itself is
// owned by GameObject; the Transform is its first component and the face the game uses for it.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    // Local placement.
    const Vector3& LocalPosition() const { return localPosition_; }
    const Quaternion& LocalRotation() const { return localRotation_; }
    const Vector3& LocalScale() const { return localScale_; }
    Vector3 LocalEulerAngles() const { return Quaternions::EulerAngles(localRotation_); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternions::Euler(degrees)); }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    // World placement.
    Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return Quaternions::EulerAngles(Rotation()); }
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternions::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const { return Rotation() * Vectors::Forward; }
    Vector3 Right() const { return Rotation() * Vectors::Right; }
    Vector3 Up() const { return Rotation() * Vectors::Up; }

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& worldPoint, const Vector3& up = Vectors::Up);  // at its own position: unchanged

    const Matrix4x4& LocalToWorld() const;
    // Changes whenever the world matrix is remade after this transform or one above it changed,
    // so a cache of something derived from LocalToWorld() holds while the number stays.
    std::uint64_t WorldVersion() const {
        if (dirty_) LocalToWorld();
        return worldVersion_;
    }
    Matrix4x4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& p) const { return Vector3(LocalToWorld() * Vector4(p, 1)); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return Vector3(WorldToLocal() * Vector4(p, 1)); }
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const { return Vector3(LocalToWorld() * Vector4(v, 0)); }
    Vector3 InverseTransformVector(const Vector3& v) const { return Vector3(WorldToLocal() * Vector4(v, 0)); }

    // Hierarchy. worldPositionStays keeps the world placement (else the local one).
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root() const;
    int ChildCount() const;
    Transform* GetChild(int index) const;  // null when out of range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the sibling range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // A descendant by path ("Body/Head"); null when there is none.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Set whenever this placement or one above it changes; cleared by whoever consumes it.
    bool HasChanged() const { return hasChanged_; }
    void SetHasChanged(bool changed);

protected:
    // Called when this or an ancestor moved; RectTransform hooks layout here.
    virtual void OnPlacementChanged() {}

private:
    friend class GameObject;
    friend class Templates;
    friend class TemplateCloner;
    void Invalidate();

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 localToWorld_{1};
    mutable bool dirty_ = true;  // the world matrix is stale; then so is every one below
    bool hasChanged_ = true;
    // Every transform below has hasChanged_ set and none was cleared since: a move may stop here.
    bool belowChanged_ = false;
    mutable std::uint64_t worldVersion_ = 0;  // counts the times localToWorld_ was remade
};

}  // namespace engine
