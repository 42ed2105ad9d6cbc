/*
 * Answers ray and sphere queries against the Bullet world and keeps the rules for which colliders
 * and layers touch. Both Raycast forms and RaycastAll go through CastRay, which brings the world's
 * structure up to date and lets RayHits filter and collect what Bullet reports. Ignore rules live
 * in two places, a serial list on each collider and a shared 32-row bit matrix. Both are changed
 * first and the world, if one exists, is told to refilter afterwards.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/data/TextAsset.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Row a holds one bit per layer, with bit b set when a and b may touch. It starts with every bit
// set, and being a function-local static it is ready at its first use, even during static
// initialisation.
std::array<std::uint32_t, 32>& PhysicsSettings::Matrix() {
    static std::array<std::uint32_t, 32> matrix = [] {
        std::array<std::uint32_t, 32> m;
        m.fill(~0u);
        return m;
    }();
    return matrix;
}

Transform* RaycastHit::transform() const { return collider ? &collider->GetTransform() : nullptr; }

namespace {

bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

// Gathers ray hits in one of two modes. With `all` unset, `hits` holds at most one entry, the
// nearest so far; with it set, `hits` and `fractions` grow side by side, so one index serves both.
struct RayHits : btCollisionWorld::RayResultCallback {
    std::uint32_t mask;
    bool triggers;
    bool all;
    std::vector<RaycastHit> hits;
    std::vector<float> fractions;
    btVector3 from, to;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // An early test on the whole Bullet object, which can hold several colliders. The one
        // actually hit is tested again in addSingleResult.
        return PhysicsWorld::AnyQueried(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound body this index picks the child that was hit, which ColliderOf needs to
        // find the right collider; -1 means Bullet gave no part.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
        // Returning the unchanged fraction rejects the hit without shortening the ray, so
        // colliders behind a filtered one can still be found.
        if (!c || !PhysicsWorld::Queried(*c, mask, triggers)) return m_closestHitFraction;
        if (!all && r.m_hitFraction >= m_closestHitFraction && !hits.empty()) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.point = FromBt(from.lerp(to, r.m_hitFraction));
        // A zero normal stays zero, since normalising it would divide by zero.
        hit.normal = glm::length(FromBt(n)) > 0 ? glm::normalize(FromBt(n)) : Vector3(0, 0, 0);
        hit.distance = r.m_hitFraction * (to - from).length();
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        // The closest fraction is left alone here so that Bullet goes on reporting farther hits.
        // m_collisionObject is not set in this mode, so hasHit() cannot be used; CastRay looks at
        // `hits` instead.
        if (all) {
            hits.push_back(hit);
            fractions.push_back(r.m_hitFraction);
            return m_closestHitFraction;
        }
        hits.assign(1, hit);
        m_collisionObject = r.m_collisionObject;
        // Narrows the search: once a hit at 0.4 is kept, one at 0.7 no longer replaces it.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// Shared by the ray queries: false (and a warning for bad numbers) when there is nothing to cast.
bool CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t mask,
             QueryTriggerInteraction triggers, RayHits& hits) {
    // Only NaN is refused for the distance, because infinity is its default and is cut to
    // kMaxRayLength below.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
        Log::Warning("Physics: a ray from (", origin.x, ", ", origin.y, ", ", origin.z, ") along (", direction.x, ", ",
                     direction.y, ", ", direction.z, ") has a non-finite part; it hits nothing");
        return false;
    }
    const float length = std::min(maxDistance, Physics::kMaxRayLength);
    // Written as !(length > 0) to stop zero and negative distances; a near-zero direction has no
    // usable heading to normalise. Neither case logs.
    if (!(length > 0) || glm::length(direction) < 1e-12f) return false;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncStructure();
    hits.mask = mask;
    hits.triggers = HitsTriggers(triggers);
    hits.from = ToBt(origin);
    // The direction is normalised so that hit fractions scale to world distance: with a length of
    // 50, a fraction of 0.2 is a distance of 10.
    hits.to = ToBt(origin + glm::normalize(direction) * length);
    world.World().rayTest(hits.from, hits.to, hits);
    return !hits.hits.empty();
}

}  // namespace

Vector3 Physics::gravity() { return PhysicsWorld::DefaultGravity(); }

void Physics::SetGravity(const Vector3& g) {
    if (!Finite(g)) {
        Log::Warning("Physics: refused a non-finite gravity; it stays (", gravity().x, ", ", gravity().y, ", ", gravity().z, ")");
        return;
    }
    // Stored even when no world exists yet, so gravity() reports the new value at once.
    PhysicsWorld::DefaultGravity() = g;
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->SetGravity(g);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    RayHits hits;
    hits.all = false;
    if (!CastRay(origin, direction, maxDistance, layerMask, triggers, hits)) return false;
    hit = hits.hits.front();
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    RayHits hits;
    hits.all = true;
    if (!CastRay(origin, direction, maxDistance, layerMask, triggers, hits)) return {};
    // Sorts indices rather than hits, because the fractions sit in a separate vector that must
    // stay matched. Equal fractions fall back to creation order, which keeps the result stable.
    std::vector<std::size_t> order(hits.hits.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (hits.fractions[a] != hits.fractions[b]) return hits.fractions[a] < hits.fractions[b];
        return hits.hits[a].collider->Serial() < hits.hits[b].collider->Serial();
    });
    // One hit per collider, its nearest (a ray through a mesh meets it going in and coming out).
    std::vector<RaycastHit> sorted;
    sorted.reserve(order.size());
    for (std::size_t i : order) {
        const RaycastHit& h = hits.hits[i];
        // The order is nearest first, so the entry already in `sorted` is the collider's nearest
        // hit and later ones are dropped.
        if (std::none_of(sorted.begin(), sorted.end(), [&](const RaycastHit& s) { return s.collider == h.collider; }))
            sorted.push_back(h);
    }
    return sorted;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    if (!Finite(centre) || !std::isfinite(radius) || radius < 0) {
        Log::Warning("Physics: an overlap sphere at (", centre.x, ", ", centre.y, ", ", centre.z, ") of radius ", radius,
                     " is not a sphere; it finds nothing");
        return {};
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncStructure();
    // A radius of 0 is allowed and becomes a tiny sphere, so it works as a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world. It points at the sphere above, which must outlive the
    // contact test.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));

    struct Overlaps : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe;
        std::uint32_t mask;
        bool triggers;
        std::vector<Collider*> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return PhysicsWorld::AnyQueried(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet may pass the pair in either order, so the side that is not the probe is
            // looked up, with that side's own child index.
            const bool first = w0->getCollisionObject() == probe;
            Collider* c = PhysicsWorld::ColliderOf(first ? w1->getCollisionObject() : w0->getCollisionObject(), first ? index1 : index0);
            if (c && PhysicsWorld::Queried(*c, mask, triggers)) found.push_back(c);
            return 0;
        }
    } overlaps;
    overlaps.probe = &probe;
    overlaps.mask = layerMask;
    overlaps.triggers = HitsTriggers(triggers);
    world.World().contactTest(&probe, overlaps);
    auto& found = overlaps.found;
    std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) { return a->Serial() < b->Serial(); });
    // One collider can report several contact points. Serials differ between colliders, so the
    // sort has put repeats side by side, as std::unique needs.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    // Stores serials, not pointers, so an entry never dangles when the other collider is
    // destroyed. Both lists are changed together, which is why GetIgnoreCollision need search only
    // one. Asking twice adds no second entry.
    auto set = [&](Collider& self, const Collider& other) {
        auto& list = self.ignored_;
        auto it = std::find(list.begin(), list.end(), other.Serial());
        if (ignore && it == list.end()) list.push_back(other.Serial());
        if (!ignore && it != list.end()) list.erase(it);
    };
    set(a, b);
    set(b, a);
    if (PhysicsWorld* w = PhysicsWorld::Existing()) {
        w->Refilter(a);
        w->Refilter(b);
    }
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return std::find(a.ignored_.begin(), a.ignored_.end(), b.Serial()) != a.ignored_.end();
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Checked before use as a row index and a shift count: shifting a 32-bit value by 32 or more
    // is undefined.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Warning("Physics: no layers ", a, " and ", b, " to ignore; use 0..31");
        return;
    }
    auto& m = PhysicsSettings::Matrix();
    if (ignore) {
        // Both halves change so the matrix stays symmetric: ignoring layers 3 and 5 clears bit 5
        // of row 3 and bit 3 of row 5.
        m[std::size_t(a)] &= ~(1u << b);
        m[std::size_t(b)] &= ~(1u << a);
    } else {
        m[std::size_t(a)] |= 1u << b;
        m[std::size_t(b)] |= 1u << a;
    }
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RefilterAll();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return !PhysicsSettings::Touches(a, b); }

// Layer names and the colliders' own ignore lists are not reset here.
void Physics::ResetSettings() {
    PhysicsSettings::Matrix().fill(~0u);
    queriesHitTriggers = true;
    SetGravity({0, -9.81f, 0});
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RefilterAll();
}

bool Physics::LoadSettings(std::string_view path) {
    // Exists asks without logging, so a missing asset is one error.
    auto asset = Resources::Exists<TextAsset>(path) ? Resources::Load<TextAsset>(path) : nullptr;
    if (!asset) {
        Log::Error("Physics: no layer settings '", path, "'; the layers keep their names and all touch each other");
        return false;
    }
    std::string error;
    const Json j = ParseJson(asset->Text(), &error);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Physics: the layer settings '", path, "' are not a JSON object (", error,
                   "); the layers keep their names and matrix");
        return false;
    }
    // Names are defined before "touches" is read, because its rows are looked up by name and may
    // use names from this same asset.
    if (auto it = j.find("layers"); it != j.end() && it->is_object()) {
        for (auto& [key, name] : it->items()) {
            char* end = nullptr;
            const long index = std::strtol(key.c_str(), &end, 10);
            // Rejects a key with no digits and one with trailing text, such as "8a".
            if (end == key.c_str() || *end != '\0' || !name.is_string()) {
                Log::Warning("Physics: '", path, "' names layer '", key, "' as ", QuoteJson(name),
                             "; a layer is a number 0..31 and its name a text");
                continue;
            }
            Layers::Define(int(index), name.get<std::string>());
        }
    }
    std::array<std::uint32_t, 32> rows;
    rows.fill(~0u);
    // Marks the layers that were given a row, so an empty list (touches nothing) differs from no
    // row at all (no restriction).
    std::uint32_t hasRow = 0;
    if (auto it = j.find("touches"); it != j.end() && it->is_object()) {
        for (auto& [name, list] : it->items()) {
            const int layer = Layers::NameToLayer(name);
            if (layer < 0 || !list.is_array()) {
                Log::Warning("Physics: '", path, "' has a \"touches\" row for '", name,
                             "', which is no layer (or whose row is no list); name it under \"layers\"");
                continue;
            }
            std::uint32_t row = 0;
            for (const Json& other : list) {
                const int o = other.is_string() ? Layers::NameToLayer(other.get<std::string>()) : -1;
                if (o < 0) {
                    Log::Warning("Physics: '", path, "': the row of '", name, "' names ", QuoteJson(other), ", which is no layer");
                    continue;
                }
                row |= 1u << o;
            }
            rows[std::size_t(layer)] = row;
            hasRow |= 1u << layer;
        }
    }
    auto& m = PhysicsSettings::Matrix();
    for (int a = 0; a < 32; ++a) {
        std::uint32_t row = 0;
        for (int b = 0; b < 32; ++b) {
            // A pair touches only if neither side objects, and a layer without a row never
            // objects. Say layer 8 lists only layer 0, and 0 and 9 have no rows: 8 and 0 touch, 8
            // and 9 do not. If both have rows, each must list the other. The test is the same from
            // either side, so the matrix comes out symmetric.
            const bool aLets = !(hasRow >> a & 1u) || (rows[std::size_t(a)] >> b & 1u);
            const bool bLets = !(hasRow >> b & 1u) || (rows[std::size_t(b)] >> a & 1u);
            if (aLets && bLets) row |= 1u << b;
        }
        // Replaces the whole row, so earlier IgnoreLayerCollision changes are lost on a successful
        // load.
        m[std::size_t(a)] = row;
    }
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RefilterAll();
    // Entries skipped with a warning do not make the load fail.
    return true;
}

}  // namespace engine
