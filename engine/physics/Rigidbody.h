#pragma once
// A body moved by the physics world. Its colliders are those on its object and below it that have
// no nearer body. After each fixed step the body's pose is written to its transform; a transform
// moved by code (or by a parent) teleports a dynamic body and carries a kinematic one, with the
// velocity of that move, at the next step.
//
// The serialised fields are read again at every fixed step, so they may be set at any time:
// `isKinematic` can be switched both ways (the mass is kept; a body made dynamic again wakes
// with zero velocity unless one is set), `mass` must be above 0 (another value is refused with a
// warning and the last good mass kept), `drag` and `angularDrag` take
// v *= max(0, 1 - drag * dt) each step.
//
// Forces (ForceMode in PhysicsTypes.h) act at the next fixed step; velocities set by code hold from
// now. Refused with a warning naming the object, the world unchanged: any non-finite value.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "engine/physics/PhysicsTypes.h"

class btCompoundShape;
class btCollisionShape;
class btRigidBody;

namespace engine {

class Collider;
class Joint;
class PhysicsWorld;

class Rigidbody : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    ENGINE_FIELDS(mass, drag, angularDrag, useGravity, isKinematic, constraints, collisionDetectionMode)

    bool freezeRotation() const { return HasFlag(constraints, RigidbodyConstraints::FreezeRotation); }
    void SetFreezeRotation(bool freeze);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& w);

    // The body's pose (the object's world pose as of the last step or move).
    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(const Vector3& p);   // a teleport, now
    void SetRotation(const Quaternion& q);
    // Moves a kinematic body to the pose during the next fixed step, with the velocity that takes
    // it there (so it pushes what it meets); a dynamic body is placed there at that step.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode = ForceMode::Force);
    // The push of an explosion of `explosionForce` at `centre`. With c the centre of mass:
    //   d = |c - centre|; no push when radius > 0 and d > radius;
    //   strength = explosionForce * (1 - d / radius), linear to 0 at the radius (radius <= 0: full
    //   strength at any distance);
    //   direction = c - (centre - up * upwardsModifier), normalised (up when that is zero): a
    //   positive modifier lowers the centre of the blast so that bodies are lifted.
    // The force acts at c, in `mode`.
    void AddExplosionForce(float explosionForce, const Vector3& centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // The centre of mass in world space.
    Vector3 worldCenterOfMass() const;
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void Wake();

    // World state, kept by PhysicsWorld.
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> partlessShape_;  // the shape of a body without solid parts
    std::vector<Collider*> parts_;     // solid colliders, in compound order
    std::vector<Collider*> triggers_;  // trigger colliders that follow it
    std::vector<Joint*> joints_;       // joints that hold it
    Vector3 centerOfMass_{0, 0, 0};    // in the object's frame
    float massApplied_ = 1;
    bool kinematicApplied_ = false;
    bool gravityApplied_ = true;
    RigidbodyConstraints constraintsApplied_ = RigidbodyConstraints::None;
    CollisionDetectionMode ccdApplied_ = CollisionDetectionMode::Discrete;
    bool partsDirty_ = true;
    bool inList_ = false;
    bool hasMove_ = false, hasTurn_ = false;
    bool writeKinematic_ = false;  // a kinematic body moved by MovePosition: its transform follows
    Vector3 movePosition_{0, 0, 0};
    Quaternion moveRotation_{1, 0, 0, 0};
    Vector3 stepVelocity_{0, 0, 0};  // velocity at the start of the step, for contact records
    std::uint64_t version_ = 0;      // the transform's world version when last written or read
    int depth_ = 0;                  // objects above it, so parents are written first
};

}  // namespace engine
