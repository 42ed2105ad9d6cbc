/*
 * Hands the pushes, velocities and poses that code asks for to the body's Bullet object, after
 * checking that they are finite. Velocities and forces first go through Wake, which has
 * PhysicsWorld build a body that was only just enabled and apply a changed mass or kinematic
 * switch, so body_ is tested after that call. MovePosition and MoveRotation only record a target
 * for the fixed step. Bullet's frame sits at the centre of mass and the transform at the object's
 * origin, so pose code converts between them with centerOfMass_.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// True means the caller must return at once. Callers ask before Wake, so a refused value neither
// builds nor activates the body.
bool Refused(const Rigidbody& b, const char* what, const Vector3& v) {
    if (Finite(v)) return false;
    Log::Warning("Rigidbody on '", b.GetGameObject().Path(), "': refused a non-finite ", what, " (", v.x, ", ", v.y, ", ", v.z,
                 "); the body goes on as it was");
    return true;
}

}  // namespace

Rigidbody::Rigidbody() = default;
// Copies the serialised fields only. The Bullet object, part lists and pending moves start at
// their defaults, so the copy enters the world through its own OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      constraints(other.constraints),
      collisionDetectionMode(other.collisionDetectionMode) {}

Rigidbody::~Rigidbody() {
    // inList_ skips the removal when the body is not registered, and Existing() avoids creating a
    // world during teardown.
    if (inList_)
        if (PhysicsWorld* w = PhysicsWorld::Existing()) w->Remove(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->Remove(*this);
}

// A body enabled this frame is built at once when code reaches for it, and one switched between
// kinematic and dynamic is switched at once, so that a push right after the switch counts.
void Rigidbody::Wake() {
    // The order matters: the body has to exist before fields can be applied to it, and it has to
    // be dynamic before it is activated.
    if (!body_ && inList_) PhysicsWorld::Get().SyncStructure();
    if (body_ && (isKinematic != kinematicApplied_ || mass != massApplied_)) PhysicsWorld::Get().ApplyFieldsNow(*this);
    if (body_ && !isKinematic) body_->activate(true);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    // FreezeRotation is used as a mask, so the other constraint bits survive. Only the field
    // changes here; Wake does not compare constraints, so the change waits for the step.
    const int rotation = int(RigidbodyConstraints::FreezeRotation);
    constraints = RigidbodyConstraints(freeze ? int(constraints) | rotation : int(constraints) & ~rotation);
}

Vector3 Rigidbody::velocity() const {
    // Reading goes through Wake as well, so it can build the body and activates a dynamic one.
    // Without a body the answer is zero.
    const_cast<Rigidbody*>(this)->Wake();
    return body_ ? FromBt(body_->getLinearVelocity()) : Vector3(0, 0, 0);
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (Refused(*this, "velocity", v)) return;
    Wake();
    if (body_ && !isKinematic) body_->setLinearVelocity(ToBt(v));
}

Vector3 Rigidbody::angularVelocity() const {
    const_cast<Rigidbody*>(this)->Wake();
    return body_ ? FromBt(body_->getAngularVelocity()) : Vector3(0, 0, 0);
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (Refused(*this, "angular velocity", w)) return;
    Wake();
    if (body_ && !isKinematic) body_->setAngularVelocity(ToBt(w));
}

Vector3 Rigidbody::position() const {
    if (!body_) return GetTransform().Position();
    const btTransform& frame = body_->getWorldTransform();
    // Takes the turned offset off Bullet's origin. With centerOfMass_ (0, 1, 0), no rotation and
    // Bullet's frame at (0, 6, 0), the result is (0, 5, 0).
    return FromBt(frame.getOrigin()) - FromBt(frame.getRotation()) * centerOfMass_;
}

Quaternion Rigidbody::rotation() const { return body_ ? FromBt(body_->getWorldTransform().getRotation()) : GetTransform().Rotation(); }

void Rigidbody::SetPosition(const Vector3& p) {
    if (Refused(*this, "position", p)) return;
    GetTransform().SetPosition(p);  // the transform's move teleports the body at the next step
    Wake();
    if (body_) {
        btTransform frame = body_->getWorldTransform();
        frame.setOrigin(ToBt(p + rotation() * centerOfMass_));
        body_->setWorldTransform(frame);
        // The interpolation pose moves too, otherwise Bullet would go on interpolating from the
        // old place.
        body_->setInterpolationWorldTransform(frame);
        // Marks the transform's move as already taken over by the body.
        version_ = GetTransform().WorldVersion();
    }
}

void Rigidbody::SetRotation(const Quaternion& q) {
    if (!Finite(q)) {
        Log::Warning("Rigidbody on '", GetGameObject().Path(), "': refused a non-finite rotation; the body goes on as it was");
        return;
    }
    // The object's origin stays put and the centre of mass swings around it: with p at zero and
    // centerOfMass_ (1, 0, 0), a quarter turn about y puts Bullet's frame at (0, 0, -1).
    const Vector3 p = position();
    GetTransform().SetRotation(q);
    Wake();
    if (body_) {
        const btTransform frame(ToBt(q), ToBt(p + q * centerOfMass_));
        body_->setWorldTransform(frame);
        body_->setInterpolationWorldTransform(frame);
        version_ = GetTransform().WorldVersion();
    }
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (Refused(*this, "position", p)) return;
    // A later call before the step replaces this target.
    movePosition_ = p;
    hasMove_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!Finite(q)) {
        Log::Warning("Rigidbody on '", GetGameObject().Path(), "': refused a non-finite rotation; the body goes on as it was");
        return;
    }
    moveRotation_ = glm::normalize(q);
    hasTurn_ = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (Refused(*this, "force", force)) return;
    Wake();
    if (!body_ || isKinematic) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(f); break;
        // Bullet divides by the mass, so multiplying first cancels it: at mass 4, a velocity
        // change of 3 is an impulse of 12 and adds 3. massApplied_ is used because `mass` may hold
        // a refused value.
        case ForceMode::Acceleration: body_->applyCentralForce(f * massApplied_); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body_->applyCentralImpulse(f * massApplied_); break;
        default:
            Log::Warning("Rigidbody on '", GetGameObject().Path(), "': force mode ", int(mode),
                         " is none of Force 0, Impulse 1, VelocityChange 2, Acceleration 5; the force is applied as Force");
            body_->applyCentralForce(f);
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (Refused(*this, "torque", torque)) return;
    Wake();
    if (!body_ || isKinematic) return;
    const btVector3 t = ToBt(torque);
    // Acceleration and velocity change turn the body the same whatever its inertia.
    const btMatrix3x3& inertia = body_->getInvInertiaTensorWorld();
    switch (mode) {
        case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        // The angular factor keeps axes locked in Bullet from being turned, since the velocity is
        // set directly here.
        case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor()); break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia gives the world inertia, which Bullet's own
            // multiplication then cancels. A zero determinant has no inverse, so the torque goes
            // in as it is.
            body_->applyTorque(inertia.determinant() != 0 ? inertia.inverse() * t : t);
            break;
        default: body_->applyTorque(t);
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode) {
    if (Refused(*this, "force", force) || Refused(*this, "force position", point)) return;
    Wake();
    if (!body_ || isKinematic) return;
    // The lever arm runs from the centre of mass, not from the object's origin. AddForce does the
    // linear part and the switch below adds the turn.
    const btVector3 r = ToBt(point) - body_->getCenterOfMassPosition();
    AddForce(force, mode);
    const btVector3 torque = r.cross(ToBt(force));
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(torque); break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(torque); break;
        // Mass turns the acceleration into a force before it acts on the arm, so unlike in
        // AddTorque the inertia still counts.
        case ForceMode::Acceleration: body_->applyTorque(torque * massApplied_); break;
        case ForceMode::VelocityChange: body_->applyTorqueImpulse(torque * massApplied_); break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& centre, float radius, float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(explosionForce) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
        Refused(*this, "explosion centre", centre)) {
        Log::Warning("Rigidbody on '", GetGameObject().Path(), "': refused an explosion with a non-finite part");
        return;
    }
    Wake();
    if (!body_ || isKinematic) return;
    const Vector3 c = worldCenterOfMass();
    const float distance = glm::length(c - centre);
    if (radius > 0 && distance > radius) return;
    // With force 100, radius 10 and distance 4 the strength is 60. Distance is measured from the
    // real centre; only the direction uses the lowered one.
    const float strength = radius > 0 ? explosionForce * (1 - distance / radius) : explosionForce;
    Vector3 direction = c - (centre - Vector3(0, 1, 0) * upwardsModifier);
    // Normalising a zero vector would give NaN, which AddForce refuses.
    direction = glm::length(direction) > 1e-6f ? glm::normalize(direction) : Vector3(0, 1, 0);
    AddForce(direction * strength, mode);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (body_) return FromBt(body_->getCenterOfMassPosition());
    // TransformPoint scales its input, while centerOfMass_ is already in world units, so the scale
    // is divided out first: at scale 2, an offset of 1 goes in as 0.5 and comes out as 1.
    return GetTransform().TransformPoint(centerOfMass_ / GetTransform().LossyScale());
}

bool Rigidbody::IsSleeping() const { return body_ && !isKinematic && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() { Wake(); }

void Rigidbody::Sleep() {
    if (body_ && !isKinematic) {
        // Velocities are cleared first so that the body does not resume its old motion when
        // something wakes it.
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->setActivationState(ISLAND_SLEEPING);
    }
}

}  // namespace engine
