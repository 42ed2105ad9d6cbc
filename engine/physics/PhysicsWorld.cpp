/*
 * Mirrors the engine's colliders, bodies and joints in a Bullet world and advances it by one fixed
 * step at a time. Registration mostly just queues work, and SyncStructure later turns it into
 * Bullet objects. Step then carries changed fields and poses into Bullet, simulates, writes the
 * results back to the transforms and delivers the contacts. The applied values and version numbers
 * kept on each component record what Bullet was last given, so changes are found by comparison.
 * Lists and user pointers hold raw pointers, so a component must be removed here before it is
 * destroyed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Holds the one world of the process, empty until Get first makes it.
std::unique_ptr<PhysicsWorld>& Current() {
    static std::unique_ptr<PhysicsWorld> world;
    return world;
}

// The collider's own frame in the world: its object's pose moved by its scaled centre.
btTransform ColliderPose(const Collider& c, const Vector3& offset) {
    // The offset is scaled first and then rotated. An unrotated object at (1, 0, 0) with scale 2
    // and offset (0, 1, 0) puts the collider at (1, 2, 0).
    const Transform& t = c.GetTransform();
    const Quaternion q = t.Rotation();
    return Pose(t.Position() + q * (t.LossyScale() * offset), q);
}

// The frame Bullet moves for a body: its object's pose with the origin at the centre of mass.
btTransform BodyFrame(const Vector3& p, const Quaternion& q, const Vector3& com) { return Pose(p + q * com, q); }

// Keeps the order of the remaining items, which bodies_ needs for its parents-first sort. An item
// that is not in the list changes nothing.
template <class T> void Erase(std::vector<T*>& list, T* item) {
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}

}  // namespace

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// True when the component, its object or any object above it is being destroyed. The walk up is
// needed because a child need not be marked itself when its parent goes.
bool Doomed(const Component& c) {
    if (c.IsDestroying()) return true;
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
        if (t->GetGameObject().IsDestroying()) return true;
    return false;
}

// Measures the shape's bounding box in its own frame. Bounds of 2 by 0.1 by 4 give 0.05, the
// distance beyond which a move along the thinnest side can skip an overlap.
float SmallestHalfSize(const btCollisionShape& shape) {
    btVector3 min, max;
    shape.getAabb(btTransform::getIdentity(), min, max);
    const btVector3 half = (max - min) * 0.5f;
    return std::min({half.x(), half.y(), half.z()});
}

// Hands Bullet's broadphase question to ShouldCollide, in place of Bullet's group and mask test.
struct PhysicsWorld::Filter : btOverlapFilterCallback {
    PhysicsWorld* world;
    explicit Filter(PhysicsWorld* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world->ShouldCollide(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                    static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// Returned by reference so that it can be changed, but a world copies it when it is made. An
// existing world takes a new value only through SetGravity.
Vector3& PhysicsWorld::DefaultGravity() {
    static Vector3 g{0, -9.81f, 0};
    return g;
}

PhysicsWorld& PhysicsWorld::Get() {
    auto& world = Current();
    // A world made for an engine that has gone away is dropped with everything in it.
    if (world && Engine::Exists() && !world->stepHook_.Active()) world.reset();
    if (!world) world.reset(new PhysicsWorld());
    return *world;
}

// Unlike Get, this never makes a world, so callers must expect null.
PhysicsWorld* PhysicsWorld::Existing() { return Current().get(); }

PhysicsWorld::PhysicsWorld() : gravity_(DefaultGravity()) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(ToBt(gravity_));
    filter_ = std::make_unique<Filter>(this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Without an engine there is no subscription, and the world advances only when Step is called
    // directly.
    if (Engine::Exists()) stepHook_ = Engine::Instance().OnFixedStep.Subscribe([this](float dt) { Step(dt); });
}

// The components may outlive the world, so their links into it are cleared as well. Joints go
// first because a constraint refers to its bodies, and each object leaves the Bullet world before
// it is freed.
PhysicsWorld::~PhysicsWorld() {
    for (Joint* j : joints_) DropJoint(*j);
    for (Collider* c : colliders_) {
        if (c->own_) world_->removeCollisionObject(c->own_.get());
        c->own_.reset();
        c->body_ = nullptr;
        c->inWorld_ = false;
    }
    for (Rigidbody* b : bodies_) {
        if (b->body_) world_->removeRigidBody(b->body_.get());
        b->body_.reset();
        b->compound_.reset();
        b->parts_.clear();
        b->triggers_.clear();
        b->inList_ = false;
    }
}

// ---- registration ----

void PhysicsWorld::Add(Collider& c) {
    if (c.inWorld_) return;
    c.inWorld_ = true;
    colliders_.push_back(&c);
    // No Bullet object exists yet. The collider gets its place at the next SyncStructure.
    pending_.push_back(&c);
}

void PhysicsWorld::Remove(Collider& c) {
    if (!c.inWorld_) return;
    c.inWorld_ = false;
    Erase(colliders_, &c);
    Erase(pending_, &c);
    Unplace(c);
}

void PhysicsWorld::Add(Rigidbody& b) {
    if (b.inList_) return;
    b.inList_ = true;
    b.partsDirty_ = true;
    bodiesDirty_ = true;
    // An unusable mass starts as 1 and the field is left alone. ApplyBodyFields then sees the
    // difference, warns and writes 1 into the field.
    b.massApplied_ = b.mass > 0 && std::isfinite(b.mass) ? b.mass : 1;
    bodies_.push_back(&b);
    bodiesUnsorted_ = true;
    // Colliders below that had another home (static, or a body further up) move onto it.
    std::vector<Collider*> below = b.GetGameObject().GetComponentsInChildren<Collider>(false);
    // Queued only: Place looks up the nearest body again, and its Unplace takes the collider out
    // of its former home first.
    for (Collider* c : below)
        if (c->inWorld_) pending_.push_back(c);
    jointsPending_ = true;
}

// Takes the body out and gives its colliders back to the queue. Since inList_ is already false,
// Place passes over this body and finds one further up, or makes the collider static.
void PhysicsWorld::Remove(Rigidbody& b) {
    if (!b.inList_) return;
    b.inList_ = false;
    Erase(bodies_, &b);
    // Walks a copy, because DropJoint erases the joint from this very list.
    for (Joint* j : std::vector<Joint*>(b.joints_)) {
        DropJoint(*j);
        jointsPending_ = true;
    }
    // Leaves the body's own lists alone, so that they can be walked while it runs; they are
    // cleared afterwards.
    auto release = [&](Collider* c) {
        if (c->own_) world_->removeCollisionObject(c->own_.get());
        c->own_.reset();
        c->body_ = nullptr;
        c->part_ = -1;
        if (c->inWorld_) pending_.push_back(c);
    };
    for (Collider* c : b.parts_) release(c);
    for (Collider* c : b.triggers_) release(c);
    b.parts_.clear();
    b.triggers_.clear();
    // The Bullet body goes before the compound and the partless sphere, since it points at one of
    // them as its shape.
    if (b.body_) world_->removeRigidBody(b.body_.get());
    b.body_.reset();
    b.compound_.reset();
    b.partlessShape_.reset();
}

void PhysicsWorld::Add(Joint& j) {
    if (j.inList_) return;
    j.inList_ = true;
    joints_.push_back(&j);
    jointsPending_ = true;
}

void PhysicsWorld::Remove(Joint& j) {
    if (!j.inList_) return;
    j.inList_ = false;
    // Erase(joints_, &j) comes after the constraint is gone.
    DropJoint(j);
    Erase(joints_, &j);
}

// ---- placing colliders and building bodies ----

void PhysicsWorld::SyncStructure() {
    if (!pending_.empty()) {
        std::vector<Collider*> list;
        // The queue is emptied before the work starts, so anything queued meanwhile waits for the
        // next call instead of changing the list being walked.
        list.swap(pending_);
        for (Collider* c : list)
            if (c->inWorld_) Place(*c);
    }
    if (bodiesDirty_) {  // queries call this often: the list is walked only when a body changed
        bodiesDirty_ = false;
        for (Rigidbody* b : bodies_)
            if (b->partsDirty_) BuildBody(*b);
    }
    if (jointsPending_) {
        // A joint that still cannot be built stays in joints_ without a constraint. It is tried
        // again once another joint or body is added or a body with joints is removed.
        jointsPending_ = false;
        for (Joint* j : joints_)
            if (!j->constraint_) BuildJoint(*j);
    }
}

void PhysicsWorld::Place(Collider& c) {
    // Makes the function usable for a collider that is already placed: the old object or part is
    // taken away first.
    Unplace(c);
    Rigidbody* body = nullptr;
    // The search starts at the collider's own object and goes up, so the nearest registered body
    // wins. One that is not registered is passed over.
    for (const Transform* t = &c.GetTransform(); t && !body; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        for (int i = 0; i < o.ComponentCount() && !body; ++i)
            if (auto* b = ComponentCast<Rigidbody>(o.GetComponentAt(i)); b && b->inList_) body = b;
    }
    c.body_ = body;
    // From here the applied values describe what is about to be built. PollColliders compares the
    // live fields with them to find changes.
    c.isTriggerApplied_ = c.isTrigger;
    c.keyApplied_ = c.ShapeKey();
    c.layerApplied_ = c.GetGameObject().Layer();
    c.scaleApplied_ = glm::abs(c.GetTransform().LossyScale());
    c.version_ = c.GetTransform().WorldVersion();
    c.shape_ = c.MakeShape(c.scaleApplied_);
    // A refused shape leaves the collider with neither object nor body. PollColliders knows it by
    // that state and queues it again when its key or trigger flag changes.
    if (!c.shape_) {
        c.body_ = nullptr;
        return;
    }
    if (!body) {
        PlaceOwn(c);
    } else if (c.isTrigger) {
        // A trigger keeps its own object even on a body, since a compound has one contact response
        // for all its children.
        body->triggers_.push_back(&c);
        PlaceOwn(c);
    } else {
        // A solid part has no object of its own. It becomes part of the body's shape when
        // SyncStructure rebuilds the dirty body.
        body->parts_.push_back(&c);
        body->partsDirty_ = true;
        bodiesDirty_ = true;
    }
}

void PhysicsWorld::PlaceOwn(Collider& c) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(c.shape_.get());
    o->setUserPointer(&c);
    o->setUserIndex(kColliderObject);
    int flags = c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    btTransform pose = ColliderPose(c, c.Offset());
    if (Rigidbody* b = c.body_) {
        // The body's pose is copied onto the trigger by FollowBody, so Bullet must treat it as
        // moved from outside and must not let it fall asleep.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        o->setActivationState(DISABLE_DEACTIVATION);
        // A body that is not built yet has no frame, so one is worked out from its transform.
        // BuildBody computes the trigger's place again once the real centre of mass is known.
        const btTransform frame = b->body_ ? b->body_->getWorldTransform()
                                           : BodyFrame(b->GetTransform().Position(), b->GetTransform().Rotation(),
                                                       b->centerOfMass_);
        const btTransform local = frame.inverse() * pose;
        c.partPosition_ = FromBt(local.getOrigin());
        c.partRotation_ = FromBt(local.getRotation());
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    o->setCollisionFlags(flags);
    o->setWorldTransform(pose);
    // Shape, pose, flags and user data must be set by now: adding the object computes its bounds
    // and may already send pairs through the filter.
    world_->addCollisionObject(o.get());
    // Static geometry sleeps, so resting bodies on it are not tested every step.
    if (!c.body_) o->setActivationState(ISLAND_SLEEPING);
    StampLayers(*o);
    c.own_ = std::move(o);
}

// Undoes Place, and does nothing harmful for a collider that was never placed. The shape is freed
// last, when neither its own object nor the rebuilt body points at it.
void PhysicsWorld::Unplace(Collider& c) {
    if (c.own_) world_->removeCollisionObject(c.own_.get());
    c.own_.reset();
    if (Rigidbody* b = c.body_) {
        c.body_ = nullptr;
        Erase(b->triggers_, &c);
        if (std::find(b->parts_.begin(), b->parts_.end(), &c) != b->parts_.end()) {
            Erase(b->parts_, &c);
            BuildBody(*b);  // now: the compound still points at this collider's shape
        }
    }
    c.part_ = -1;
    c.shape_.reset();
}

// Builds or rebuilds the Bullet body from its current parts. The body leaves the world while its
// shape changes, and an existing btRigidBody is kept, so joints bound to it stay valid.
void PhysicsWorld::BuildBody(Rigidbody& b) {
    b.partsDirty_ = false;
    if (b.body_ && b.body_->isInWorld()) world_->removeRigidBody(b.body_.get());
    const Transform& t = b.GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    const btTransform objectPose = Pose(position, rotation);

    // The Bullet body still points at the old compound until it gets its new shape, so the
    // compound is kept alive to the end of the function.
    std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound_);
    btCollisionShape* shape = nullptr;
    Vector3 com{0, 0, 0};
    for (std::size_t i = 0; i < b.parts_.size(); ++i) b.parts_[i]->part_ = int(i);
    if (b.parts_.empty()) {
        // Bullet needs some shape even for a body without parts. ShouldCollide refuses such a
        // body, so the small sphere never touches anything.
        if (!b.partlessShape_) b.partlessShape_ = std::make_unique<btSphereShape>(0.05f);
        shape = b.partlessShape_.get();
    } else if (b.parts_.size() == 1 && &b.parts_[0]->GetGameObject() == &b.GetGameObject()) {
        Collider& c = *b.parts_[0];
        // A single collider on the body's own object shares its rotation, so no compound is
        // needed. Moving the body's origin to the collider's centre is enough.
        com = t.LossyScale() * c.Offset();
        shape = c.shape_.get();
    } else {
        // Children at their place in the body's frame, whose origin is their volume-weighted centre.
        std::vector<btTransform> local;
        btVector3 sum(0, 0, 0);
        btScalar weight = 0;
        for (Collider* c : b.parts_) {
            local.push_back(objectPose.inverse() * ColliderPose(*c, c->Offset()));
            btVector3 min, max;
            c->shape_->getAabb(btTransform::getIdentity(), min, max);
            const btVector3 size = max - min;
            // The weight is the volume of the bounding box. The lower bound keeps a flat shape
            // from weighing nothing, so the division by the sum is always defined.
            const btScalar w = std::max(btScalar(1e-6f), size.x() * size.y() * size.z());
            sum += local.back().getOrigin() * w;
            weight += w;
        }
        const btVector3 centre = sum / weight;
        com = FromBt(centre);
        b.compound_ = std::make_unique<btCompoundShape>(false, int(b.parts_.size()));
        for (std::size_t i = 0; i < b.parts_.size(); ++i) {
            btTransform child = local[i];
            // Places the child relative to the common centre. With volume 1 at x = 0 and volume 3
            // at x = 4 the centre is 12 / 4 = 3, and the children sit at -3 and 1.
            child.setOrigin(child.getOrigin() - centre);
            b.compound_->addChildShape(child, b.parts_[i]->shape_.get());
        }
        shape = b.compound_.get();
    }
    b.centerOfMass_ = com;
    const btTransform frame = BodyFrame(position, rotation, com);
    if (!b.body_) {
        btRigidBody::btRigidBodyConstructionInfo info(b.massApplied_, nullptr, shape);
        info.m_friction = 0.6f;
        info.m_restitution = 0;
        info.m_rollingFriction = 0;
        b.body_ = std::make_unique<btRigidBody>(info);
        b.body_->setUserPointer(&b);
        b.body_->setUserIndex(kBodyObject);
        // Otherwise Bullet would set the world's gravity each time the body is added, overriding
        // useGravity.
        b.body_->setFlags(b.body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.kinematicApplied_ = !b.isKinematic;  // forces the first apply
    } else {
        b.body_->setCollisionShape(shape);
    }
    b.body_->setWorldTransform(frame);
    b.body_->setInterpolationWorldTransform(frame);
    // The pose has just been taken from the transform, so the next step must not read it as a move
    // by code.
    b.version_ = t.WorldVersion();
    StampLayers(*b.body_);
    ApplyBodyFields(b, 0);
    if (!b.body_->isInWorld()) world_->addRigidBody(b.body_.get());
    // The body's origin may have moved with its centre of mass, so each trigger's place relative
    // to it is worked out again.
    for (Collider* c : b.triggers_) {
        const btTransform local = frame.inverse() * ColliderPose(*c, c->Offset());
        c->partPosition_ = FromBt(local.getOrigin());
        c->partRotation_ = FromBt(local.getRotation());
        if (c->own_) c->own_->setWorldTransform(frame * local);
    }
}

// Applies the serialised fields of a body (dt 0: fields only, no moves).
void PhysicsWorld::ApplyBodyFields(Rigidbody& b, float dt) {
    btRigidBody& body = *b.body_;
    bool massChanged = false;
    if (b.mass != b.massApplied_) {
        if (b.mass > 0 && std::isfinite(b.mass)) {
            b.massApplied_ = b.mass;
            massChanged = true;
        } else {
            Log::Warning("Rigidbody on '", b.GetGameObject().Path(), "': mass ", b.mass,
                         " refused (a body's mass must be above 0); it keeps ", b.massApplied_);
            b.mass = b.massApplied_;
        }
    }
    btCollisionShape& shape = *body.getCollisionShape();
    auto setMass = [&] {
        if (b.isKinematic) {
            body.setMassProps(0, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            shape.calculateLocalInertia(b.massApplied_, inertia);
            if (b.parts_.empty()) inertia = btVector3(1, 1, 1) * (0.1f * b.massApplied_);
            body.setMassProps(b.massApplied_, inertia);
        }
        body.updateInertiaTensor();
    };
    if (b.isKinematic != b.kinematicApplied_) {
        // Bullet picks a body's filter group from its static and kinematic flags when it is added,
        // so the body is taken out around the change and added again.
        const bool inWorld = body.isInWorld();
        if (inWorld) world_->removeRigidBody(&body);
        const bool wasKinematic = b.kinematicApplied_;
        b.kinematicApplied_ = b.isKinematic;
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.isKinematic) {
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(flags);
            body.forceActivationState(ACTIVE_TAG);
            if (wasKinematic) {  // the velocity it was given to push others is not its own
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
            }
        }
        setMass();
        // Makes the gravity block below run, since a kinematic body gets zero gravity whatever
        // useGravity says.
        b.gravityApplied_ = !b.useGravity;  // gravity follows the new state
        if (inWorld) world_->addRigidBody(&body);
        body.activate(true);
    } else if (massChanged || dt == 0) {
        // Inertia depends on the shape, so a rebuild (dt 0) needs it computed again even when the
        // mass is the same.
        setMass();
    }
    if (b.useGravity != b.gravityApplied_ || dt == 0) {
        b.gravityApplied_ = b.useGravity;
        body.setGravity(b.useGravity && !b.isKinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
        body.activate(true);
    }
    if (b.constraints != b.constraintsApplied_ || dt == 0) {
        b.constraintsApplied_ = b.constraints;
        // Bullet multiplies motion by these factors: freezing only position Y gives (1, 0, 1).
        auto free = [&](RigidbodyConstraints f) { return HasFlag(b.constraints, f) ? 0.0f : 1.0f; };
        body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                                       free(RigidbodyConstraints::FreezePositionZ)));
        body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                                        free(RigidbodyConstraints::FreezeRotationZ)));
    }
    if (b.collisionDetectionMode != b.ccdApplied_ || dt == 0) {
        b.ccdApplied_ = b.collisionDetectionMode;
        const float half = SmallestHalfSize(shape);
        const bool sweep = b.collisionDetectionMode == CollisionDetectionMode::Continuous || half < Physics::kThinBody;
        // Bullet sweeps a sphere once the body moves further than the threshold in a step; 0 turns
        // this off. A half size of 0.05 gives a threshold of 0.025 and a sphere of 0.045.
        body.setCcdMotionThreshold(sweep ? half * 0.5f : 0);
        body.setCcdSweptSphereRadius(sweep ? half * 0.9f : 0);
    }
    if (dt <= 0) return;

    // Moves by code: the transform (version changed) or MovePosition/MoveRotation.
    const Transform& t = b.GetTransform();
    btTransform target = body.getWorldTransform();
    bool moved = false;
    // WritePoses records the version after its own writes, so a different one means that something
    // else moved the transform or a parent. It is stored even for a refused pose, so the warning
    // comes once per change.
    if (const std::uint64_t v = t.WorldVersion(); v != b.version_) {
        b.version_ = v;
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        if (Finite(p) && Finite(q)) {
            target = BodyFrame(p, q, b.centerOfMass_);
            moved = true;
        } else {
            Log::Warning("Rigidbody on '", b.GetGameObject().Path(), "': refused a non-finite pose (", p.x, ", ", p.y, ", ",
                         p.z, "); the body stays where it was");
        }
    }
    if (b.hasMove_ || b.hasTurn_) {
        const Quaternion q = b.hasTurn_ ? b.moveRotation_ : FromBt(target.getRotation());
        // Starts from the target, so a MovePosition or MoveRotation on its own keeps the other
        // half of a transform change. The centre of mass is taken off to get back to the object's
        // position.
        const Vector3 p = b.hasMove_ ? b.movePosition_ : FromBt(target.getOrigin()) - FromBt(target.getRotation()) * b.centerOfMass_;
        target = BodyFrame(p, q, b.centerOfMass_);
        b.hasMove_ = b.hasTurn_ = false;
        // A kinematic body normally follows its transform. After such a move the transform is
        // behind, so WritePoses is allowed to write it once.
        b.writeKinematic_ = b.isKinematic;
        moved = true;
    }
    if (b.isKinematic) {
        // Bullet gives a kinematic body the velocity from its last pose to this one.
        body.setInterpolationWorldTransform(body.getWorldTransform());
        if (moved) body.setWorldTransform(target);
    } else {
        if (moved) {
            body.setWorldTransform(target);
            // Setting both poses makes the move a jump for a dynamic body, not a motion with a
            // velocity.
            body.setInterpolationWorldTransform(target);
            body.activate(true);
        }
        // The factor stops at 0, so a strong drag halts the body instead of reversing it. At dt
        // 0.02, drag 2 keeps 0.96 of the velocity and drag 60 keeps none.
        if (b.drag > 0) body.setLinearVelocity(body.getLinearVelocity() * std::max(0.0f, 1 - b.drag * dt));
        if (b.angularDrag > 0) body.setAngularVelocity(body.getAngularVelocity() * std::max(0.0f, 1 - b.angularDrag * dt));
    }
    // Taken before the solver runs, since Deliver reports the speed of the impact from it.
    b.stepVelocity_ = FromBt(body.getLinearVelocity());
}

// Puts the triggers at their fixed place in the body's frame. Step calls it before the simulation
// and WritePoses after it, as Bullet does not move these objects itself.
void PhysicsWorld::FollowBody(Rigidbody& b) {
    const btTransform& frame = b.body_->getWorldTransform();
    for (Collider* c : b.triggers_)
        if (c->own_) c->own_->setWorldTransform(frame * Pose(c->partPosition_, c->partRotation_));
}

// ---- joints ----

void PhysicsWorld::BuildJoint(Joint& j) {
    Rigidbody* a = j.GetComponent<Rigidbody>();
    if (!a || !a->inList_) {
        // Only a missing Rigidbody is worth a warning, and only once. One that exists but is not
        // registered just leaves the joint waiting.
        if (!a && !j.warned_) {
            j.warned_ = true;
            Log::Warning(j.Describe(), ": a joint needs a Rigidbody on its own object; add one");
        }
        return;
    }
    Rigidbody* b = j.connectedBody.Get();
    if (b && (!b->inList_ || !b->body_)) return;  // waits for its body
    if (b == a) {
        if (!j.warned_) Log::Warning(j.Describe(), ": a joint cannot hold its own body");
        j.warned_ = true;
        return;
    }
    if (!a->body_) return;
    const Vector3 scale = j.GetTransform().LossyScale();
    Vector3 x = j.axis;
    if (glm::length(x) < 1e-6f || !Finite(x)) x = {1, 0, 0};
    x = glm::normalize(x);
    Vector3 y = j.Secondary();
    // Removes the part of the second axis that runs along the first, so the two are perpendicular.
    y = y - x * glm::dot(x, y);
    if (glm::length(y) < 1e-4f || !Finite(y)) y = std::abs(x.y) < 0.9f ? glm::normalize(glm::cross(Vector3(0, 0, 1), x)) : Vector3(1, 0, 0);
    y = glm::normalize(y - x * glm::dot(x, y));
    const Vector3 z = glm::cross(x, y);
    // The matrix is given row by row, so the three axes stand in its columns and the frame's x is
    // the joint's axis.
    const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    // Bullet measures from the body's centre of mass, so the scaled anchor is shifted by it.
    btTransform frameA(basis, ToBt(scale * j.anchor - a->centerOfMass_));
    if (const float twist = j.FrameTwist(); twist != 0)
        frameA = frameA * btTransform(btQuaternion(btVector3(1, 0, 0), glm::radians(twist)));
    const btTransform worldFrame = a->body_->getWorldTransform() * frameA;
    // The second frame is the same place in the world seen from the other body, so the joint is at
    // rest in the pose it is built in. Without another body it is fixed in the world.
    const btTransform frameB = b ? b->body_->getWorldTransform().inverse() * worldFrame : worldFrame;
    j.constraint_ = j.Make(*a->body_, b ? b->body_.get() : nullptr, frameA, frameB);
    if (!j.constraint_) return;
    j.a_ = a;
    j.b_ = b;
    a->joints_.push_back(&j);
    if (b) b->joints_.push_back(&j);
    // Bullet's flag switches collisions between the two bodies off, the opposite of
    // enableCollision.
    world_->addConstraint(j.constraint_.get(), !j.enableCollision);
}

// Frees the constraint and takes the joint off both bodies' lists, but leaves it in joints_ so
// that it can be built again. Without a constraint it does nothing.
void PhysicsWorld::DropJoint(Joint& j) {
    if (!j.constraint_) return;
    world_->removeConstraint(j.constraint_.get());
    if (j.a_) Erase(j.a_->joints_, &j);
    if (j.b_) Erase(j.b_->joints_, &j);
    j.a_ = j.b_ = nullptr;
    j.constraint_.reset();
}

// ---- the step ----

void PhysicsWorld::PollColliders() {
    for (Collider* c : colliders_) {
        if (!c->own_ && !c->body_) {
            if (c->isTrigger != c->isTriggerApplied_ || c->ShapeKey() != c->keyApplied_) pending_.push_back(c);
            continue;  // no shape yet (a bad one was refused): tried again when it changes
        }
        if (c->isTrigger != c->isTriggerApplied_ || std::memcmp(c->ShapeKey().data(), c->keyApplied_.data(), sizeof(Collider::Key)) != 0) {
            pending_.push_back(c);
            continue;
        }
        if (const int layer = c->GetGameObject().Layer(); layer != c->layerApplied_) {
            // Must be stored before Refilter, because PairAllowed reads the applied layer.
            c->layerApplied_ = layer;
            Refilter(*c);
            if (c->own_) StampLayers(*c->own_);
            else if (c->body_ && c->body_->body_) StampLayers(*c->body_->body_);
        }
        // Only static colliders are moved here. Parts move with their body's shape and triggers
        // through FollowBody.
        if (!c->body_) {
            const Transform& t = c->GetTransform();
            if (const std::uint64_t v = t.WorldVersion(); v != c->version_) {
                c->version_ = v;
                const btTransform pose = ColliderPose(*c, c->Offset());
                if (Finite(FromBt(pose.getOrigin()))) {
                    c->own_->setWorldTransform(pose);
                    world_->updateSingleAabb(c->own_.get());
                } else {
                    Log::Warning(c->Describe(), ": refused a non-finite position; the collider stays where it was");
                }
            }
        }
    }
}

void PhysicsWorld::Step(float dt) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    SyncStructure();
    PollColliders();
    // The second call places what PollColliders has just queued, so the changes count in this very
    // step.
    SyncStructure();
    // Parents are written before their children; a body moved in the hierarchy is placed again.
    for (Rigidbody* b : bodies_) {
        int depth = 0;
        // Counts the ancestors: a root has depth 0. Sorting by it lets WritePoses set a parent
        // before its children, whose world poses would otherwise be carried off again by the
        // parent's write.
        for (const Transform* t = b->GetTransform().Parent(); t; t = t->Parent()) ++depth;
        if (depth != b->depth_) bodiesUnsorted_ = true;
        b->depth_ = depth;
    }
    if (bodiesUnsorted_) {
        bodiesUnsorted_ = false;
        std::stable_sort(bodies_.begin(), bodies_.end(), [](const Rigidbody* x, const Rigidbody* y) { return x->depth_ < y->depth_; });
    }
    std::vector<btTransform> starts;
    for (Rigidbody* b : bodies_) {
        if (!b->body_) continue;
        ApplyBodyFields(*b, dt);
        if (!b->triggers_.empty()) {
            FollowBody(*b);
            // Moves made by code are already in this pose, so SweepTriggers covers only what the
            // simulation adds. One entry per body with triggers, in list order.
            starts.push_back(b->body_->getWorldTransform());
        }
    }
    // With 0 substeps Bullet takes one step of exactly dt and keeps no leftover time.
    world_->stepSimulation(dt, 0, dt);
    // The poses are written before the contacts are delivered, so callbacks see the transforms as
    // they are after the step.
    WritePoses();
    GatherPairs();
    SweepTriggers(starts);
    Deliver();
}

void PhysicsWorld::WritePoses() {
    for (Rigidbody* b : bodies_) {
        // Skips sleeping bodies, whose pose has not changed, and kinematic ones, whose transform
        // leads, unless a MovePosition or MoveRotation is waiting to be written.
        if (!b->body_ || (b->isKinematic && !b->writeKinematic_) || !b->body_->isActive()) continue;
        b->writeKinematic_ = false;
        btRigidBody& body = *b->body_;
        Transform& t = b->GetTransform();
        const btTransform& frame = body.getWorldTransform();
        Vector3 origin = FromBt(frame.getOrigin());
        Quaternion q = FromBt(frame.getRotation());
        if (!Finite(origin) || !Finite(q) || !Finite(FromBt(body.getLinearVelocity())) || !Finite(FromBt(body.getAngularVelocity()))) {
            Log::Warning("Rigidbody on '", b->GetGameObject().Path(), "': the step gave a non-finite pose or velocity; the body "
                         "is put back where it was, at rest");
            // The transform has not been written from this result, so it still offers a pose to
            // return to.
            const btTransform back = BodyFrame(t.Position(), t.Rotation(), b->centerOfMass_);
            body.setWorldTransform(back);
            body.setInterpolationWorldTransform(back);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.clearForces();
            continue;
        }
        // Undoes BodyFrame: Bullet's origin is the centre of mass, and the object's position lies
        // back from it by the rotated offset.
        t.SetPositionAndRotation(origin - q * b->centerOfMass_, q);
    }
    // After every write: a child body's world pose moves with its parent's.
    for (Rigidbody* b : bodies_) {
        if (!b->body_) continue;
        // Without this the next step would take these writes for moves by code, and would reset
        // and wake the bodies.
        b->version_ = b->GetTransform().WorldVersion();
        if (!b->triggers_.empty()) FollowBody(*b);
    }
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    // The bodies are flagged to ignore the world's gravity, so each must be given the new value
    // itself.
    for (Rigidbody* b : bodies_) b->gravityApplied_ = !b->useGravity;  // applied again at the next step
}

}  // namespace engine
