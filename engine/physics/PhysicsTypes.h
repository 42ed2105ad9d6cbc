#pragma once
// The plain values of the physics layer: force modes, body constraints, query options, ray hits,
// contact records, and the interface through which components hear trigger and collision events.
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// How a force changes a body's velocity within one fixed step of dt seconds (m the mass):
//   Force           dv = f / m * dt      Acceleration     dv = f * dt
//   Impulse         dv = f / m           VelocityChange   dv = f
// The numbers are the ones content stores.
enum class ForceMode : int { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Axes a body may not move along or turn about; combined as bits.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) { return (int(set) & int(flag)) == int(flag); }

// Discrete tests poses once per step; Continuous sweeps the body between its poses so that it
// cannot pass through thin walls. Bodies thinner than Physics::kThinBody sweep whatever is set.
enum class CollisionDetectionMode : int { Discrete = 0, Continuous = 1 };

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction : int { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;    // the struck collider itself (a compound body's child keeps its identity)
    Rigidbody* rigidbody = nullptr;  // the body it is attached to, or null
    Transform* transform() const;
};

struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // pointing from the other collider towards this one
    float separation = 0;     // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What one side of a touching pair is told. Pointers hold for the call only.
struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // the other collider's body, or null
    GameObject* gameObject = nullptr;
    int layer = 0;                  // the other collider's layer
    // This side's velocity minus the other side's, both as they were when the step began
    // (so it is the speed of the impact, not what the solver left).
    Vector3 relativeVelocity{0, 0, 0};
    std::vector<ContactPoint> contacts;
    Collider* thisCollider = nullptr;
};

// Implemented by components that want contact events. They are called after the fixed step, on
// the main thread, each through the callback barrier, for the colliders on their own object and
// for those attached to their object's body. Enter comes once per pair, Stay every step while the
// pair touches, Exit once when it stops touching or when either collider is disabled. A pair one
// of whose objects was destroyed gets no further calls, also later in the same delivery. A pair
// already touching when its first listener is added enters at the next step.
class CollisionCallbacks {
public:
    CollisionCallbacks() { ++epoch_; }
    CollisionCallbacks(const CollisionCallbacks&) { ++epoch_; }
    CollisionCallbacks& operator=(const CollisionCallbacks&) = default;
    virtual ~CollisionCallbacks() { ++epoch_; }
    // Moves on whenever one is made or goes, so a collider's "nobody here listens" can be kept.
    // (Templates may be built on a worker thread.)
    static std::uint64_t Epoch() { return epoch_.load(std::memory_order_relaxed); }

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

private:
    static inline std::atomic<std::uint64_t> epoch_{0};
};

}  // namespace engine
