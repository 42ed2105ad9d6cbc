// The pair filter and the contacts of PhysicsWorld: which objects may meet, and the events of a step.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifeCycle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Solid pairs closer than this count as touching (Bullet keeps points a little apart too).
constexpr float kContactOffset = 0.01f;

// A collider object's or body's facts for the pair filter.
struct Side {
    Rigidbody* body = nullptr;      // the body it moves with
    const Collider* single = nullptr;  // a collider's own object: that collider; a body: its parts
    bool trigger = false;
    // Set only for the Bullet object of a non-kinematic body. A trigger has its own object, so its
    // side stays false here even when it hangs on a dynamic body.
    bool dynamic = false;
    // True for a body without solid parts and for an object that carries neither of our user
    // indices. ShouldCollide refuses such a side outright.
    bool solidless = false;
};

}  // namespace

// Tells whether a callback component sits on the collider's own object or on its body's object.
// Disabled components count too, since their activity is only checked at delivery.
bool Collider::MayListen() {
    const std::uint64_t epoch = CollisionCallbacks::Epoch();
    // The answer holds while no callback component has been made or destroyed and the collider has
    // kept its body. Either change forces a new walk over the components.
    if (epoch == listenEpoch_ && body_ == listenBody_) return mayListen_;
    auto holds = [](const GameObject& o) {
        for (int i = 0; i < o.ComponentCount(); ++i)
            if (ComponentCast<CollisionCallbacks>(o.GetComponentAt(i))) return true;
        return false;
    };
    mayListen_ = holds(GetGameObject()) || (body_ && holds(body_->GetGameObject()));
    listenEpoch_ = epoch;
    listenBody_ = body_;
    return mayListen_;
}

// Turns what Bullet reports, an object and a child index, back into a collider. The result is null
// for no object, for a foreign object, for a body without parts and for a child out of range.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int child) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    const auto* b = static_cast<const Rigidbody*>(o->getUserPointer());
    if (b->parts_.empty()) return nullptr;
    // A body with a single direct shape has no child index worth reading, so the value passed in
    // is ignored. With a compound, the index counts into parts_, which BuildBody adds as children
    // in the same order.
    if (!b->compound_) return b->parts_[0];
    return child >= 0 && std::size_t(child) < b->parts_.size() ? b->parts_[std::size_t(child)] : nullptr;
}

bool PhysicsWorld::Queried(const Collider& c, std::uint32_t mask, bool triggers) {
    // The shift binds before the bit test: with mask 8, a collider on layer 3 gives 8 >> 3 & 1 = 1
    // and is reported, while one on layer 2 gives 0. The layer is the object's present one, not
    // the applied one.
    return c.inWorld_ && (mask >> c.GetGameObject().Layer() & 1u) && (triggers || !c.isTriggerApplied_);
}

// From the layer bits stamped on the object (StampLayers), without reaching the components.
bool PhysicsWorld::AnyQueried(const btCollisionObject* o, std::uint32_t mask, bool triggers) {
    // Only our own objects carry layer bits in the second user index, so others are refused before
    // it is read.
    if (o->getUserIndex() != kColliderObject && o->getUserIndex() != kBodyObject) return false;
    return (mask & std::uint32_t(o->getUserIndex2())) != 0 && (triggers || o->hasContactResponse());
}

// Writes the layers of an object's colliders into its second user index. A body with parts on
// layers 0 and 3 gets 1 | 8 = 9; one without parts gets 0, which no mask matches. It must run
// again whenever a part or an applied layer changes.
void PhysicsWorld::StampLayers(btCollisionObject& o) {
    std::uint32_t bits = 0;
    if (o.getUserIndex() == kColliderObject) {
        bits = 1u << static_cast<const Collider*>(o.getUserPointer())->layerApplied_;
    } else if (o.getUserIndex() == kBodyObject) {
        for (const Collider* c : static_cast<const Rigidbody*>(o.getUserPointer())->parts_) bits |= 1u << c->layerApplied_;
    }
    o.setUserIndex2(int(bits));
}

// By the layers as of the last step (a change refilters the collider's pairs).
bool PhysicsWorld::PairAllowed(const Collider& a, const Collider& b) {
    if (!PhysicsSettings::Touches(a.layerApplied_, b.layerApplied_)) return false;
    // An ignored pair must stand in both colliders' lists. With either list empty nothing is
    // looked up, and otherwise only the shorter list is searched for the other side's serial.
    if (a.ignored_.empty() || b.ignored_.empty()) return true;
    const auto& ignored = a.ignored_.size() <= b.ignored_.size() ? a.ignored_ : b.ignored_;
    const std::uint64_t other = &ignored == &a.ignored_ ? b.serial_ : a.serial_;
    return std::find(ignored.begin(), ignored.end(), other) == ignored.end();
}

// Decides whether two Bullet objects may meet at all. The broadphase filter asks it for
// overlapping objects and SweepHits asks it for swept triggers, so both follow the same rules. It
// reads the applied state, which means that a change counts only once it has been applied.
bool PhysicsWorld::ShouldCollide(const btCollisionObject* oa, const btCollisionObject* ob) const {
    auto side = [](const btCollisionObject* o) {
        Side s;
        if (o->getUserIndex() == kColliderObject) {
            const auto* c = static_cast<const Collider*>(o->getUserPointer());
            s.body = c->body_;
            s.single = c;
            s.trigger = c->isTriggerApplied_;
        } else if (o->getUserIndex() == kBodyObject) {
            auto* b = static_cast<Rigidbody*>(o->getUserPointer());
            s.body = b;
            s.dynamic = !b->kinematicApplied_;
            s.solidless = b->parts_.empty();
        } else {
            s.solidless = true;  // not ours
        }
        return s;
    };
    const Side a = side(oa), b = side(ob);
    if (a.solidless || b.solidless) return false;
    // The parts and triggers of one body never meet each other. Two static colliders both have a
    // null body and are left to the next test.
    if (a.body && a.body == b.body) return false;
    if (!a.dynamic && !b.dynamic) {
        // Nothing moves the pair apart; only a trigger with a body reports it.
        if (!(a.trigger || b.trigger) || (!a.body && !b.body)) return false;
    }
    // Runs the test over one collider or over all parts of a body and stops at the first success.
    // A compound therefore passes when a single pair of children may meet, and the exact children
    // must be checked again later.
    auto any = [](const Side& s, auto&& f) {
        if (s.single) return f(*s.single);
        for (const Collider* c : s.body->parts_)
            if (f(*c)) return true;
        return false;
    };
    return any(a, [&](const Collider& ca) { return any(b, [&](const Collider& cb) { return PairAllowed(ca, cb); }); });
}

void PhysicsWorld::Refilter(Collider& c) {
    // A collider with its own object is refiltered alone. A solid part has none, so its body's
    // object is taken, which refilters all parts of that body together.
    btCollisionObject* o = c.own_ ? c.own_.get() : c.body_ && c.body_->body_ ? c.body_->body_.get() : nullptr;
    // Refreshing the proxy makes Bullet drop the object's pairs and find them anew, which sends
    // them through ShouldCollide again. An object outside the broadphase has no pairs to refresh.
    if (o && o->getBroadphaseHandle()) world_->refreshBroadphaseProxy(o);
}

void PhysicsWorld::RefilterAll() {
    for (Collider* c : colliders_) Refilter(*c);
}

// ---- contacts ----

void PhysicsWorld::GatherPairs() {
    // Both lists start empty at each step. A pair refers to its contacts by position in contacts_,
    // so those positions mean something only until the next call.
    pairs_.clear();
    contacts_.clear();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        const bool trigger = !oa->hasContactResponse() || !ob->hasContactResponse();
        // A trigger reports only real overlap, a solid pair also a small gap. A distance of 0.005
        // counts as touching for two solids but not for a trigger.
        const float limit = trigger ? 0.0f : kContactOffset;
        int first = -1;
        for (int k = 0; k < points && first < 0; ++k)
            if (m->getContactPoint(k).getDistance() <= limit) first = k;
        if (first < 0) continue;
        const btManifoldPoint& p0 = m->getContactPoint(first);
        // The point's two indices name the child on each side, which is how a compound's part is
        // found. The first point within the limit decides for the whole manifold.
        Collider* ca = ColliderOf(oa, p0.m_index0);
        Collider* cb = ColliderOf(ob, p0.m_index1);
        // Destroyed sides are left out at delivery, where a callback may also destroy them.
        // The broadphase filter decided for single colliders; a compound's children are checked here.
        const bool compound = (oa->getUserIndex() == kBodyObject && static_cast<const Rigidbody*>(oa->getUserPointer())->compound_) ||
                              (ob->getUserIndex() == kBodyObject && static_cast<const Rigidbody*>(ob->getUserPointer())->compound_);
        if (!ca || !cb || ca == cb || (compound && !PairAllowed(*ca, *cb))) continue;
        // A pair nobody listens to is not followed; should someone start listening, it enters then.
        const bool listened = ca->MayListen() || cb->MayListen();
        if (!listened) continue;
        // Bullet may list the two bodies in either order. Putting the lower serial first gives the
        // pair the same key every step: serials 7 and 3 are always stored as 3 and 7.
        const bool swap = ca->serial_ > cb->serial_;
        Pair pair{swap ? cb->serial_ : ca->serial_, swap ? ca->serial_ : cb->serial_, Ref<Collider>(swap ? cb : ca),
                  Ref<Collider>(swap ? ca : cb), trigger, std::uint32_t(contacts_.size()), 0};
        // Points before the first one have already failed the limit, so the loop starts there.
        // Triggers record no points and keep a count of 0.
        for (int k = first; k < points && !trigger; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() > limit) continue;
            // Bullet's normal points from body 1 towards body 0; ours from b towards a.
            const Vector3 n = FromBt(p.m_normalWorldOnB);
            contacts_.push_back({FromBt(p.getPositionWorldOnB()), swap ? -n : n, p.getDistance()});
            ++pair.contactCount;
        }
        pairs_.push_back(std::move(pair));
    }
}

namespace {
// Collects everything a swept trigger meets. The raw object pointers are used right after the
// sweep, before anything can remove those objects.
struct SweepHits : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld* world;
    const btCollisionObject* self;
    std::vector<std::pair<const btCollisionObject*, int>> hits;
    SweepHits(const PhysicsWorld* w, const btCollisionObject* s) : world(w), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world->ShouldCollide(self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        // For a compound, Bullet puts the child's index in the triangle field. Without shape info
        // the index is -1, which ColliderOf refuses for a compound and ignores for a single shape.
        hits.emplace_back(r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        return m_closestHitFraction;  // keep every hit, not only the nearest
    }
};
}  // namespace

// A fast body's triggers are swept from their pose before the step to the one after it, so a
// bullet's trigger meets the thin wall it jumped over.
void PhysicsWorld::SweepTriggers(const std::vector<btTransform>& starts) {
    std::size_t next = 0;
    for (Rigidbody* b : bodies_) {
        if (!b->body_ || b->triggers_.empty()) continue;
        // Step pushed one start for each built body that has triggers, in the order of bodies_.
        // The test above must stay the same as Step's, and a start must be taken even if the body
        // did not move, or later bodies would get the wrong one.
        const btTransform& start = starts[next++];
        const btTransform& end = b->body_->getWorldTransform();
        const btScalar moved = (end.getOrigin() - start.getOrigin()).length();
        if (moved <= 0) continue;
        for (Collider* t : std::vector<Collider*>(b->triggers_)) {
            // The sweep needs a convex shape. A short move is left to the ordinary overlap test: a
            // sphere trigger of radius 0.1 that moved 0.05 is not swept.
            if (!t->own_ || !t->shape_->isConvex() || moved < SmallestHalfSize(*t->shape_)) continue;
            const btTransform local = Pose(t->partPosition_, t->partRotation_);
            SweepHits hits(this, t->own_.get());
            world_->convexSweepTest(static_cast<const btConvexShape*>(t->shape_.get()), start * local, end * local, hits);
            for (const auto& [o, child] : hits.hits) {
                Collider* other = ColliderOf(o, child);
                // ShouldCollide lets a compound through when any of its parts may meet the
                // trigger, so the part that was really hit is tested here.
                if (!other || other == t || Doomed(*other) || Doomed(*t) || !PairAllowed(*t, *other)) continue;
                if (!t->MayListen() && !other->MayListen()) continue;
                const bool swap = t->serial_ > other->serial_;
                pairs_.push_back({swap ? other->serial_ : t->serial_, swap ? t->serial_ : other->serial_,
                                  Ref<Collider>(swap ? other : t), Ref<Collider>(swap ? t : other), true,
                                  std::uint32_t(contacts_.size()), 0});
            }
        }
    }
}

// Compares this step's pairs with those of the step before and calls the listeners of both sides.
// Callbacks can destroy colliders, bodies and listeners, so everything is held by Ref and checked
// again before each call.
void PhysicsWorld::Deliver() {
    auto byKey = [](const Pair& x, const Pair& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; };
    // The sort must be stable: swept hits were appended after the gathered pairs, so a gathered
    // entry with contacts stays ahead of its swept duplicate and survives the erase below.
    std::stable_sort(pairs_.begin(), pairs_.end(), byKey);
    // One entry per pair: the first (with contacts) wins, a swept trigger hit adds nothing.
    pairs_.erase(std::unique(pairs_.begin(), pairs_.end(), [](const Pair& x, const Pair& y) { return x.lo == y.lo && x.hi == y.hi; }),
                 pairs_.end());

    // The values index the two name tables, so the order must match theirs.
    enum Kind { Enter, Stay, Exit };
    static constexpr const char* kTriggerNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    static constexpr const char* kCollisionNames[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};

    auto side = [&](const Pair& pair, Kind kind, bool flip) {
        Collider* self = (flip ? pair.b : pair.a).Get();
        Collider* other = (flip ? pair.a : pair.b).Get();
        if (!self || !other || !self->MayListen()) return;
        // The listeners are collected before the first is called, so a callback that adds or
        // removes components cannot disturb the walk over them.
        std::vector<std::pair<Ref<Component>, CollisionCallbacks*>> listeners;
        auto collect = [&](const GameObject& o) {
            for (int i = 0; i < o.ComponentCount(); ++i) {
                Component* c = o.GetComponentAt(i);
                if (!c->IsActiveAndEnabled() || c->IsDestroying()) continue;
                if (auto* l = ComponentCast<CollisionCallbacks>(c)) listeners.emplace_back(Ref<Component>(c), l);
            }
        };
        collect(self->GetGameObject());
        // The body's object hears events of the colliders attached to it. When it is also the
        // collider's object it has been collected already and must not be called twice.
        if (self->body_ && &self->body_->GetGameObject() != &self->GetGameObject()) collect(self->body_->GetGameObject());
        if (listeners.empty() || Doomed(*self) || Doomed(*other)) return;
        Collision record;
        if (!pair.trigger) {
            record.collider = other;
            record.rigidbody = other->body_;
            record.gameObject = &other->GetGameObject();
            record.layer = other->GetGameObject().Layer();
            record.thisCollider = self;
            // These velocities were stored before the solver ran. A side without a body counts as
            // at rest, so a body falling at 5 onto a static floor sees (0, -5, 0).
            const Vector3 mine = self->body_ ? self->body_->stepVelocity_ : Vector3(0, 0, 0);
            const Vector3 theirs = other->body_ ? other->body_->stepVelocity_ : Vector3(0, 0, 0);
            record.relativeVelocity = mine - theirs;
            // An ended pair comes from the previous step, whose contact points have been
            // overwritten, so its record carries none.
            if (kind != Exit)
                for (std::uint32_t k = 0; k < pair.contactCount; ++k) {
                    const Contact& c = contacts_[pair.firstContact + k];
                    // The stored normal points towards the pair's first collider. When the second
                    // one is told, the normal is turned so that it still points at the listener's
                    // side.
                    record.contacts.push_back({c.point, flip ? -c.normal : c.normal, c.separation, self, other});
                }
        }
        for (auto& [ref, listener] : listeners) {
            Component* c = ref.Get();
            // A callback before this one may have destroyed either side or this listener.
            if (!c || !pair.a.Get() || !pair.b.Get() || Doomed(*pair.a.Get()) || Doomed(*pair.b.Get()) || Doomed(*c)) continue;
            CollisionCallbacks* l = listener;
            if (pair.trigger) {
                LifeCycle::Guard(c, kTriggerNames[kind], [&] {
                    if (kind == Enter) l->OnTriggerEnter(*other);
                    else if (kind == Stay) l->OnTriggerStay(*other);
                    else l->OnTriggerExit(*other);
                });
            } else {
                LifeCycle::Guard(c, kCollisionNames[kind], [&] {
                    if (kind == Enter) l->OnCollisionEnter(record);
                    else if (kind == Stay) l->OnCollisionStay(record);
                    else l->OnCollisionExit(record);
                });
            }
        }
    };
    auto deliver = [&](const Pair& pair, Kind kind) {
        side(pair, kind, false);
        side(pair, kind, true);
    };

    // The pair lists are moved out first: a callback may step nothing, but may query and change the world.
    std::vector<Pair> now = std::move(pairs_);
    std::vector<Pair> before = std::move(previous_);
    pairs_.clear();
    previous_.clear();
    std::size_t i = 0, k = 0;
    // Both lists are sorted by the same key and walked together. With (1,2) and (3,4) before, and
    // (3,4) and (5,6) now, the calls are Exit for (1,2), Stay for (3,4) and Enter for (5,6).
    while (i < now.size() || k < before.size()) {
        if (k == before.size() || (i < now.size() && byKey(now[i], before[k]))) {
            deliver(now[i++], Enter);
        } else if (i == now.size() || byKey(before[k], now[i])) {
            deliver(before[k++], Exit);
        } else {
            deliver(now[i], now[i].trigger == before[k].trigger ? Stay : Enter);
            ++i;
            ++k;
        }
    }
    // The list stays sorted and free of duplicates, as the next step's walk requires.
    previous_ = std::move(now);
    for (Pair& p : previous_) p.contactCount = 0;  // contacts_ is refilled at the next step
    pairs_.swap(before);  // keeps its storage
    pairs_.clear();
}

}  // namespace engine
