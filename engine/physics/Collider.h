#pragma once
// Colliders: the shapes of the physics world. A collider belongs to the nearest Rigidbody on its
// object or above it (its attachedRigidbody), as one part of that body; without one it is static
// level geometry. Fields may be changed at run time: the world reads them at the next fixed step.
// A disabled collider (or one on an inactive object) leaves the world: no queries, no contacts.
// Shapes take the object's scale as it is when the collider enters the world or changes shape.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "engine/render/Bounds.h"

class btCollisionObject;
class btCollisionShape;
class btStridingMeshInterface;

namespace engine {

class Mesh;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger = false;  // reports overlaps and pushes nothing

    // The body this collider is a part of; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The point of this collider nearest to p (p itself when it is inside); for a mesh, the
    // nearest point of its surface.
    Vector3 ClosestPoint(const Vector3& p) const;
    // The world box around the collider, empty (zero extents at the object) while it is out of the world.
    Bounds bounds() const;
    // A number made once per collider, in creation order: queries and events are ordered by it.
    std::uint64_t Serial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape in the collider's own frame, scaled by `scale`; null (with a logged warning naming
    // the object) when it cannot be made.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) = 0;
    // A summary of the shape fields; a change makes the shape again.
    using Key = std::array<float, 8>;
    virtual Key ShapeKey() const = 0;
    // The shape's offset from the object's origin, in the object's local (unscaled) frame.
    virtual Vector3 Offset() const { return {0, 0, 0}; }
    // In the collider's frame (offset applied, unscaled): the nearest point of the shape to p.
    virtual Vector3 ClosestLocal(const Vector3& p, const Vector3& scale) const = 0;
    // The body it is being made a part of (a mesh becomes its hull there).
    Rigidbody* PartOf() const { return body_; }
    // Takes the collider out of the world now (a derived destructor frees what its shape reads).
    void Leave();

private:
    friend class Physics;
    friend class PhysicsWorld;
    friend class Rigidbody;
    bool MayListen();

    std::uint64_t serial_;
    // World state, kept by PhysicsWorld.
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> own_;  // a static collider's or a body's trigger's own object
    Rigidbody* body_ = nullptr;              // the body it is attached to
    int part_ = -1;                          // its child index in the body's compound
    bool inWorld_ = false;
    bool isTriggerApplied_ = false;
    int layerApplied_ = 0;
    Vector3 scaleApplied_{1, 1, 1};
    Key keyApplied_{};
    Vector3 partPosition_{0, 0, 0};          // a body's trigger: its pose in the body's frame
    Quaternion partRotation_{1, 0, 0, 0};
    std::vector<std::uint64_t> ignored_;  // serials of colliders this one never touches
    std::uint64_t version_ = 0;           // the transform's world version when last placed
    // Whether its object or its body's holds a CollisionCallbacks, as of that epoch and body.
    bool mayListen_ = false;
    std::uint64_t listenEpoch_ = ~0ull;
    const Rigidbody* listenBody_ = nullptr;
};

class BoxCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};  // a negative size is taken by its magnitude
    ENGINE_FIELDS(isTrigger, center, size)

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) override;
    Key ShapeKey() const override { return {center.x, center.y, center.z, size.x, size.y, size.z}; }
    Vector3 Offset() const override { return center; }
    Vector3 ClosestLocal(const Vector3& p, const Vector3& scale) const override;
};

class SphereCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    ENGINE_FIELDS(isTrigger, center, radius)

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) override;
    Key ShapeKey() const override { return {center.x, center.y, center.z, radius}; }
    Vector3 Offset() const override { return center; }
    Vector3 ClosestLocal(const Vector3& p, const Vector3& scale) const override;
};

class CapsuleCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2;  // end to end, the caps included
    int direction = 1; // the axis it runs along: 0 x, 1 y, 2 z
    ENGINE_FIELDS(isTrigger, center, radius, height, direction)

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) override;
    Key ShapeKey() const override { return {center.x, center.y, center.z, radius, height, float(direction)}; }
    Vector3 Offset() const override { return center; }
    Vector3 ClosestLocal(const Vector3& p, const Vector3& scale) const override;

private:
    // The capsule in the collider's frame, scaled: the half length of its core segment and its radius.
    void Scaled(const Vector3& scale, int& axis, float& halfCore, float& r) const;
};

// A triangle mesh: static level geometry as it is, or its convex hull when `convex` is set or when
// it is a moving body's part. `mesh` names a built-in shape ("Cube", "Sphere", ...) or a mesh asset.
class MeshCollider : public Collider {
public:
    MeshCollider();
    MeshCollider(const MeshCollider& other);
    ~MeshCollider() override;

    std::string mesh;
    bool convex = false;
    ENGINE_FIELDS(isTrigger, mesh, convex)

    // Uses these triangles (in the object's frame) in place of `mesh`.
    void SetMesh(std::shared_ptr<const Mesh> triangles);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) override;
    Key ShapeKey() const override;
    Vector3 ClosestLocal(const Vector3& p, const Vector3& scale) const override;

private:
    const Mesh* Source() const;

    std::shared_ptr<const Mesh> given_;
    mutable std::shared_ptr<const Mesh> loaded_;
    mutable std::string loadedName_;
    std::unique_ptr<btStridingMeshInterface> triangles_;  // what a triangle-mesh shape reads
    std::vector<float> vertexData_;
    std::vector<int> indexData_;
    std::uint64_t givenVersion_ = 0;
};

}  // namespace engine
