#pragma once
// Internal: the Bullet world behind the physics components, one per engine. Components register
// here when enabled and leave when disabled; what they change is applied at the next fixed step
// (Step), whose contact events are collected from the dispatcher after the step and delivered
// through the callback barrier. Nothing here runs inside Bullet's step but the pair filter.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Component;
class Joint;
class Rigidbody;

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
bool Finite(const Vector3& v);
bool Finite(const Quaternion& q);
inline btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
// Destroy was called on it or on an object above it.
bool Doomed(const Component& c);
float SmallestHalfSize(const btCollisionShape& shape);
// What a Bullet object's user pointer is.
inline constexpr int kColliderObject = 1;
inline constexpr int kBodyObject = 2;

class PhysicsWorld {
public:
    // The world of the current engine, made on first use.
    static PhysicsWorld& Get();
    // The world if one exists (components leaving after the engine went need none).
    static PhysicsWorld* Existing();
    ~PhysicsWorld();

    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void Add(Joint& j);
    void Remove(Joint& j);

    void Step(float dt);
    // Applies a body's fields now (code is about to push a body it just made dynamic).
    void ApplyFieldsNow(Rigidbody& b) { ApplyBodyFields(b, 0); }
    // Places what was enabled since the last step (queries call it).
    void SyncStructure();

    btDiscreteDynamicsWorld& World() { return *world_; }
    // The collider of a Bullet object, with a compound child's index (-1: none or unknown).
    static Collider* ColliderOf(const btCollisionObject* o, int child);
    // Whether a query with this mask and trigger choice looks at the collider.
    static bool Queried(const Collider& c, std::uint32_t mask, bool triggers);
    // Whether a query with this mask and trigger choice may find anything on the object.
    static bool AnyQueried(const btCollisionObject* o, std::uint32_t mask, bool triggers);
    // Keeps the layers of an object's colliders on it, for AnyQueried.
    static void StampLayers(btCollisionObject& o);
    // Whether the pair filter lets the two objects meet.
    bool ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const;
    // The two colliders may touch: layers (as of the last step) and ignores.
    static bool PairAllowed(const Collider& a, const Collider& b);
    // Pairs of this collider's object are filtered again (its layer or an ignore changed).
    void Refilter(Collider& c);
    void RefilterAll();

    void SetGravity(const Vector3& g);
    Vector3 Gravity() const { return gravity_; }
    static Vector3& DefaultGravity();

private:
    PhysicsWorld();
    struct Filter;
    struct Pair {
        std::uint64_t lo, hi;  // collider serials, lo < hi
        Ref<Collider> a;       // the collider with serial lo
        Ref<Collider> b;
        bool trigger;
        std::uint32_t firstContact, contactCount;  // in contacts_
    };
    struct Contact {
        Vector3 point, normal;  // normal from b towards a
        float separation;
    };

    void Place(Collider& c);
    void Unplace(Collider& c);
    void BuildBody(Rigidbody& b);
    void ApplyBodyFields(Rigidbody& b, float dt);
    void BuildJoint(Joint& j);
    void DropJoint(Joint& j);
    void PlaceOwn(Collider& c);
    void FollowBody(Rigidbody& b);
    void PollColliders();
    void WritePoses();
    void SweepTriggers(const std::vector<btTransform>& starts);
    void GatherPairs();
    void Deliver();

    std::unique_ptr<Filter> filter_;  // first: it outlives the pair cache that calls it
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    Subscription stepHook_;
    Vector3 gravity_;

    std::vector<Collider*> colliders_;  // enabled, in the order they were enabled
    std::vector<Collider*> pending_;    // enabled or re-homed since the last sync
    std::vector<Rigidbody*> bodies_;    // enabled, parents before children once sorted
    std::vector<Joint*> joints_;
    bool bodiesUnsorted_ = false;
    bool bodiesDirty_ = false;  // some body's parts changed since the last sync
    bool jointsPending_ = false;

    std::vector<Pair> pairs_, previous_;
    std::vector<Contact> contacts_;
};

}  // namespace engine
