/*
 * Enters joints into the physics world and builds the Bullet constraint for each kind of joint.
 * Enabling a joint hands it to PhysicsWorld; disabling or destroying it takes it out again. Make
 * only builds a constraint from the bodies and frames passed in, and its caller owns the result.
 */
#include "engine/physics/Joints.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::Joint() = default;
// Copies the settings alone: constraint, bodies and list flag start fresh, so a copy is outside
// the world until its own OnEnable.
Joint::Joint(const Joint& other)
    : Component(other), connectedBody(other.connectedBody), anchor(other.anchor), axis(other.axis), enableCollision(other.enableCollision) {}
Joint::~Joint() {
    if (inList_)
        if (PhysicsWorld* w = PhysicsWorld::Existing()) w->Remove(*this);
}

void Joint::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Joint::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->Remove(*this);
}

// The second axis must not run along `axis`: for (0, 1, 0) the y part is 1, so z is taken.
Vector3 Joint::Secondary() const { return std::abs(glm::normalize(axis).y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1); }

std::unique_ptr<btTypedConstraint> CharacterJoint::Make(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                        const btTransform& frameB) {
    auto joint = b ? std::make_unique<btConeTwistConstraint>(a, *b, frameA, frameB)
                   : std::make_unique<btConeTwistConstraint>(a, frameA);
    // The frame in a was turned to the middle of the twist range, so the range is symmetric about it.
    const float twist = std::abs(highTwistLimit - lowTwistLimit) / 2;
    // Bullet takes the swing about the frame's z axis first, so swing2Limit leads. Limits are half
    // ranges: a twist of -20 to 70 gives 45 either side of 25.
    joint->setLimit(glm::radians(std::clamp(std::abs(swing2Limit), 0.0f, 180.0f)),
                    glm::radians(std::clamp(std::abs(swing1Limit), 0.0f, 180.0f)),
                    glm::radians(std::clamp(twist, 0.0f, 180.0f)), 0.9f, 0.3f, 1.0f);
    return joint;
}

std::unique_ptr<btTypedConstraint> HingeJoint::Make(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                    const btTransform& frameB) {
    // Bullet's hinge turns about the frame's z axis: the frames are turned so that z is `axis`.
    const btTransform xToZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
    auto joint = b ? std::make_unique<btHingeConstraint>(a, *b, frameA * xToZ, frameB * xToZ)
                   : std::make_unique<btHingeConstraint>(a, frameA * xToZ);
    // Sorted, so limits given in reverse order still form a range.
    if (useLimits) joint->setLimit(glm::radians(std::min(minLimit, maxLimit)), glm::radians(std::max(minLimit, maxLimit)));
    return joint;
}

std::unique_ptr<btTypedConstraint> FixedJoint::Make(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                    const btTransform& frameB) {
    return std::make_unique<btFixedConstraint>(a, b ? *b : btTypedConstraint::getFixedBody(), frameA, frameB);
}

}  // namespace engine
