/*
 * Builds Bullet shapes for box, sphere, capsule and mesh colliders and answers closest-point and
 * bounds queries about them. Enabling a collider adds it to the physics world; disabling or
 * destroying it goes through Leave. Each MakeShape applies the scale to the dimensions itself and
 * returns null when no usable shape results. ClosestPoint handles position and rotation, then
 * leaves the rest to the ClosestLocal of the concrete type, which applies the scale in the same
 * way.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

std::uint64_t NextSerial() {
    static std::uint64_t next = 1;
    return next++;
}

// Below this a shape's side is taken as this: Bullet needs some thickness.
constexpr float kThinnest = 1e-4f;

float Largest(const Vector3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// Ericson's closest point of triangle abc to p.
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    // Tests the corners and edges in turn and reaches the face only when none of them is nearest.
    // With a (0,0,0), b (2,0,0), c (0,2,0) and p (1,-1,0), d1 is 2, d3 is -2 and vc is -8, so edge
    // ab answers with a + ab * 2/4 = (1,0,0).
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Here p projects into the face. The two products are the weights of b and c; a has the
    // remainder.
    const float denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

// ---- Collider ----

Collider::Collider() : serial_(NextSerial()) {}
// World membership, body and shape are not copied. The copy has its own serial and must be added
// to the world itself.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), serial_(NextSerial()) {}
Collider::~Collider() { Leave(); }

void Collider::Leave() {
    if (!inWorld_) return;
    // The world may already be gone at shutdown; then clearing the flag is enough.
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->Remove(*this);
    inWorld_ = false;
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Collider::OnDisable() { Leave(); }

Rigidbody* Collider::attachedRigidbody() const {
    // The world brings its structure up to date before body_ is read; outside the world the stored
    // value is returned as it is.
    if (inWorld_ && PhysicsWorld::Existing()) PhysicsWorld::Existing()->SyncStructure();
    return body_;
}

// The point is rotated into the collider's frame but not divided by the scale, because uneven
// scaling would distort distances. A unit box scaled by (4,1,1) has half extents (2,0.5,0.5), so
// (5,0,0) maps to (2,0,0). The offset uses the signed scale, so mirroring moves it to the other
// side, while the sizes use the absolute one.
Vector3 Collider::ClosestPoint(const Vector3& p) const {
    const Transform& t = GetTransform();
    const Vector3 scale = glm::abs(t.LossyScale());
    const Quaternion q = t.Rotation();
    const Vector3 origin = t.Position() + q * (t.LossyScale() * Offset());
    return origin + q * ClosestLocal(glm::inverse(q) * (p - origin), scale);
}

// Without a shape the result is an empty box at the object's position, with the offset left out.
Bounds Collider::bounds() const {
    if (!shape_) return {GetTransform().Position(), {0, 0, 0}};
    const Transform& t = GetTransform();
    const Quaternion q = t.Rotation();
    const btTransform pose(ToBt(q), ToBt(t.Position() + q * (t.LossyScale() * Offset())));
    btVector3 min, max;
    shape_->getAabb(pose, min, max);
    return Bounds::FromMinMax(FromBt(min), FromBt(max));
}

// ---- primitives ----

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) {
    const Vector3 half = glm::max(glm::abs(size) * scale * 0.5f, Vector3(kThinnest));
    if (!Finite(half)) {
        Log::Warning(Describe(), ": refused a non-finite size; the box leaves the world until it has one");
        return nullptr;
    }
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet's usual margin of 0.04 would exceed a very thin box, so it is limited to half the
    // smallest half extent: 0.01 gives 0.005.
    box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

Vector3 BoxCollider::ClosestLocal(const Vector3& p, const Vector3& scale) const {
    const Vector3 half = glm::abs(size) * scale * 0.5f;
    return glm::clamp(p, -half, half);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) {
    // A Bullet sphere cannot become an ellipsoid, so the largest axis decides: radius 0.5 under
    // scale (1,3,2) gives 1.5.
    const float r = std::abs(radius) * Largest(scale);
    if (!std::isfinite(r)) {
        Log::Warning(Describe(), ": refused a non-finite radius; the sphere leaves the world until it has one");
        return nullptr;
    }
    return std::make_unique<btSphereShape>(std::max(r, kThinnest));
}

Vector3 SphereCollider::ClosestLocal(const Vector3& p, const Vector3& scale) const {
    const float r = std::abs(radius) * Largest(scale);
    const float d = glm::length(p);
    // Points inside are returned unchanged, the centre included, which also avoids dividing by
    // zero.
    return d <= r || d == 0 ? p : p * (r / d);
}

// Shared by MakeShape and ClosestLocal so that both see the same capsule. The height includes the
// round caps: height 2, radius 0.5, direction 1 and scale (1,3,2) give r = 1 and halfCore = 3 - 1
// = 2. A height too short for its caps gives a halfCore of 0, a sphere.
void CapsuleCollider::Scaled(const Vector3& scale, int& axis, float& halfCore, float& r) const {
    axis = direction >= 0 && direction <= 2 ? direction : 1;
    const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
    r = std::abs(radius) * std::max(std::abs(scale[o1]), std::abs(scale[o2]));
    halfCore = std::max(0.0f, std::abs(height) * std::abs(scale[axis]) * 0.5f - r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) {
    if (direction < 0 || direction > 2)
        Log::Warning(Describe(), ": direction ", direction, " is no axis (0 x, 1 y, 2 z); the capsule runs along y");
    int axis;
    float halfCore, r;
    Scaled(scale, axis, halfCore, r);
    if (!std::isfinite(r) || !std::isfinite(halfCore)) {
        Log::Warning(Describe(), ": refused a non-finite size; the capsule leaves the world until it has one");
        return nullptr;
    }
    r = std::max(r, kThinnest);
    // Bullet's capsule height is the distance between the cap centres, hence twice halfCore rather
    // than the full height.
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, 2 * halfCore);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, 2 * halfCore);
    return std::make_unique<btCapsuleShape>(r, 2 * halfCore);
}

Vector3 CapsuleCollider::ClosestLocal(const Vector3& p, const Vector3& scale) const {
    int axis;
    float halfCore, r;
    Scaled(scale, axis, halfCore, r);
    Vector3 core{0, 0, 0};
    // The nearest point on the core segment comes first; from there the capsule is treated like a
    // sphere of radius r.
    core[axis] = std::clamp(p[axis], -halfCore, halfCore);
    const Vector3 d = p - core;
    const float length = glm::length(d);
    return length <= r || length == 0 ? p : core + d * (r / length);
}

// ---- meshes ----

MeshCollider::MeshCollider() = default;
// The copy shares the mesh given by code, but not the buffers behind the Bullet shape.
MeshCollider::MeshCollider(const MeshCollider& other)
    : Collider(other), mesh(other.mesh), convex(other.convex), given_(other.given_) {}
// The collider must leave before this class's members are destroyed, since a triangle shape reads
// its buffers through them. The base destructor would be too late; its own Leave then finds
// nothing to do.
MeshCollider::~MeshCollider() { Leave(); }

// The version rises even for the same pointer, so setting an edited mesh again changes ShapeKey.
void MeshCollider::SetMesh(std::shared_ptr<const Mesh> triangles) {
    given_ = std::move(triangles);
    ++givenVersion_;
}

// A mesh set by code wins over the name, and a built-in name over an asset. The name is recorded
// before loading, so a failed load is not repeated until the name changes.
const Mesh* MeshCollider::Source() const {
    if (given_) return given_.get();
    if (mesh.empty()) return nullptr;
    if (auto primitive = Mesh::PrimitiveNamed(mesh)) return &Mesh::Builtin(*primitive);
    if (loadedName_ != mesh) {
        loadedName_ = mesh;
        loaded_ = Resources::Load<Mesh>(mesh);
    }
    return loaded_.get();
}

// A float holds whole numbers exactly up to 24 bits. The hash is therefore split into 20-bit
// pieces and the version cut to 24 bits, as rounding could make different keys equal.
Collider::Key MeshCollider::ShapeKey() const {
    const std::size_t h = std::hash<std::string>{}(mesh);
    return {float(h & 0xfffff), float((h >> 20) & 0xfffff), float((h >> 40) & 0xfffff), convex ? 1.0f : 0.0f,
            float(givenVersion_ & 0xffffff)};
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vector3& scale) {
    const Mesh* m = Source();
    if (!m) {
        Log::Warning(Describe(), ": no mesh '", mesh, "'; name a built-in shape or a mesh asset. The collider stays out of the world");
        return nullptr;
    }
    vertexData_.clear();
    indexData_.clear();
    for (const Vertex& v : m->vertices) {
        // All vertices are copied, even unreferenced ones, so that the mesh's indices remain valid
        // for this buffer.
        const Vector3 p = v.position * scale;
        vertexData_.insert(vertexData_.end(), {p.x, p.y, p.z});
    }
    const int vertexCount = int(m->vertices.size());
    for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3) {
        const std::uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
        if (a >= std::uint32_t(vertexCount) || b >= std::uint32_t(vertexCount) || c >= std::uint32_t(vertexCount)) continue;
        const Vector3 pa = m->vertices[a].position * scale, pb = m->vertices[b].position * scale, pc = m->vertices[c].position * scale;
        const float area = glm::length(glm::cross(pb - pa, pc - pa));
        // The negated comparison also drops triangles whose area is NaN.
        if (!(area > 1e-12f) || !std::isfinite(area)) continue;
        indexData_.insert(indexData_.end(), {int(a), int(b), int(c)});
    }
    if (indexData_.empty()) {
        Log::Warning(Describe(), ": mesh '", mesh.empty() ? std::string("(set by code)") : mesh,
                     "' has no triangle with an area; the collider stays out of the world");
        return nullptr;
    }
    // Bullet's BVH triangle shape is meant for static geometry, so a collider that is part of a
    // body gets a hull even when convex is off.
    if (convex || PartOf()) {
        if (!convex)
            Log::Warning(Describe(), ": a moving body's mesh collider must be convex; its convex hull is used");
        auto hull = std::make_unique<btConvexHullShape>();
        for (std::size_t i = 0; i < indexData_.size(); ++i) {
            const int v = indexData_[i];
            // Going through the indices leaves out vertices that no kept triangle uses. The false
            // postpones the bounds update, which recalcLocalAabb then does once for all points.
            hull->addPoint(btVector3(vertexData_[3 * v], vertexData_[3 * v + 1], vertexData_[3 * v + 2]), false);
        }
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        return hull;
    }
    // Bullet keeps pointers to these buffers instead of copying them, and the shape in turn points
    // to the array. That is why the buffers are members and triangles_ takes over the array.
    auto array = std::make_unique<btTriangleIndexVertexArray>(int(indexData_.size() / 3), indexData_.data(), 3 * int(sizeof(int)),
                                                              vertexCount, vertexData_.data(), 3 * int(sizeof(float)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
    triangles_ = std::move(array);
    return shape;
}

// Searches every triangle of the source mesh, so the cost grows with its size. Unlike with the
// primitives, a point inside a closed mesh is moved to the surface. If no triangle is usable, p
// comes back.
Vector3 MeshCollider::ClosestLocal(const Vector3& p, const Vector3& scale) const {
    const Mesh* m = Source();
    if (!m || m->indices.size() < 3) return p;
    Vector3 best = p;
    float bestDistance = INFINITY;
    for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3) {
        const std::size_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
        if (a >= m->vertices.size() || b >= m->vertices.size() || c >= m->vertices.size()) continue;
        const Vector3 q = ClosestOnTriangle(p, m->vertices[a].position * scale, m->vertices[b].position * scale,
                                            m->vertices[c].position * scale);
        const float d = glm::dot(q - p, q - p);
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

}  // namespace engine
