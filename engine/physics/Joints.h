#pragma once
// Joints between two bodies, as template data: a ragdoll is bodies under a model, each joined to its
// parent bone. A joint sits on an object with a Rigidbody and holds it to `connectedBody` (to the
// world when that is null). Its frame is taken from the poses when the joint enters the world:
// `anchor` in the object's frame, `axis` the twist (hinge) axis. Joined bodies do not collide with
// each other unless `enableCollision` is set.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
public:
    Joint();
    Joint(const Joint& other);
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0, 0, 0};
    Vector3 axis{1, 0, 0};
    bool enableCollision = false;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The constraint between a (this object's body) and b (null: the world), with the joint's frame
    // in each body's frame; the x axis of the frames is `axis`, the y axis `Secondary()`.
    virtual std::unique_ptr<btTypedConstraint> Make(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                    const btTransform& frameB) = 0;
    virtual Vector3 Secondary() const;
    // A turn of this joint's frame in a about its axis, in degrees (centres an uneven twist range).
    virtual float FrameTwist() const { return 0; }

private:
    friend class PhysicsWorld;
    std::unique_ptr<btTypedConstraint> constraint_;
    Rigidbody* a_ = nullptr;
    Rigidbody* b_ = nullptr;
    bool inList_ = false;
    bool warned_ = false;
};

// A ball joint with a cone of swing and a range of twist about `axis` (degrees): the limb of a
// ragdoll. Swing 1 turns about `swingAxis`, swing 2 about the third axis; each is symmetric.
class CharacterJoint : public Joint {
public:
    Vector3 swingAxis{0, 1, 0};
    float lowTwistLimit = -20;
    float highTwistLimit = 70;
    float swing1Limit = 40;
    float swing2Limit = 40;
    ENGINE_FIELDS(connectedBody, anchor, axis, enableCollision, swingAxis, lowTwistLimit, highTwistLimit,
                  swing1Limit, swing2Limit)

protected:
    std::unique_ptr<btTypedConstraint> Make(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                            const btTransform& frameB) override;
    Vector3 Secondary() const override { return swingAxis; }
    float FrameTwist() const override { return (lowTwistLimit + highTwistLimit) / 2; }
};

// A hinge about `axis`, limited to [minLimit, maxLimit] degrees when `useLimits` is set.
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    float minLimit = 0;
    float maxLimit = 0;
    ENGINE_FIELDS(connectedBody, anchor, axis, enableCollision, useLimits, minLimit, maxLimit)

protected:
    std::unique_ptr<btTypedConstraint> Make(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                            const btTransform& frameB) override;
};

// Holds the two bodies in their pose of the moment it enters the world.
class FixedJoint : public Joint {
public:
    ENGINE_FIELDS(connectedBody, anchor, axis, enableCollision)

protected:
    std::unique_ptr<btTypedConstraint> Make(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                            const btTransform& frameB) override;
};

}  // namespace engine
