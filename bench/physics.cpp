// Physics through the engine's components against bare Bullet in the same run.
//  - 500 unit boxes falling onto a floor for 300 fixed steps: engine frames (components, pose
//    write-back, contact collection) against the same scene in a bare Bullet world. Target: 1.15x.
//  - 1,000 ray casts among 500 bodies: Physics::Raycast against bare rayTest. Target: 1.3x.
//  - 20 ragdolls of 11 bodies released and settling: the time of one fixed step (step_s), under 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/Ratio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/PhysicsScenes.h"

namespace {

using namespace engine;

constexpr int kBoxes = 500;
// With kStep of 0.02 s this is 6 s of simulated time (300 x 0.02), the same for both box
// benchmarks.
constexpr int kSteps = 300;
constexpr float kStep = 0.02f;

// A Bullet world set up as the engine's is: the same broadphase, solver, gravity and body settings.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(20, 0.5f, 20)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btCollisionObject floor;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    // With dynamic false the bodies get mass 0, which Bullet treats as static, so the ray
    // benchmark has a heap that cannot move.
    explicit BareWorld(int count, bool dynamic = true) {
        world.setGravity(btVector3(0, -9.81f, 0));
        floor.setCollisionShape(&floorShape);
        // The floor is 1 unit thick (half extent 0.5) and centred at y = -0.5, which puts its top
        // face at y = 0.
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(&floor);
        // addRigidBody puts static bodies to sleep itself, but the floor is a plain collision
        // object. Bullet skips a pair when both sides are inactive, so a box that has gone to
        // sleep on the floor stops costing a contact test.
        floor.setActivationState(ISLAND_SLEEPING);
        btVector3 inertia;
        // For a unit box of mass 1 each axis gets (1 + 1) / 12, about 0.167.
        boxShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < count; ++i) {
            Vector3 p;
            Quaternion q;
            testsupport::BoxPlacement(i, count, 1.5f, p, q);
            // There is no motion state, so the starting pose comes from m_startWorldTransform and
            // a step has no pose to write back.
            btRigidBody::btRigidBodyConstructionInfo info(dynamic ? 1 : 0, nullptr, &boxShape, dynamic ? inertia : btVector3(0, 0, 0));
            info.m_friction = 0.6f;
            info.m_startWorldTransform = btTransform(ToBt(q), ToBt(p));
            bodies.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(bodies.back().get());
        }
    }
    // The bodies and the floor are declared after the world and so are destroyed before it. They
    // have to leave it here, or the world's own destructor would reach freed objects.
    ~BareWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(&floor);
    }
};

void BM_BoxesBareBullet(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration starts from a fresh heap, since one that had already settled would be
        // cheaper to step.
        auto bare = std::make_unique<BareWorld>(kBoxes);
        state.ResumeTiming();
        // Zero substeps selects Bullet's variable-step mode: each call runs exactly one step of
        // the length given, with no accumulator or interpolation.
        for (int i = 0; i < kSteps; ++i) bare->world.stepSimulation(kStep, 0, kStep);
        benchmark::DoNotOptimize(bare->bodies[0]->getWorldTransform());
        state.PauseTiming();
        bare.reset();
        state.ResumeTiming();
    }
}

void BM_BoxesComponents(benchmark::State& state) {
    RegisterPhysicsComponents();
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        testsupport::MakeFloor(40);
        auto bodies = testsupport::MakeBoxes(kBoxes);
        for (Rigidbody* b : bodies) b->angularDrag = 0;  // the bare bodies have no damping either
        PhysicsWorld::Get().SyncStructure();  // the bodies enter the world before the timing
        state.ResumeTiming();
        // Each frame is given the same 0.02 s as a bare step, so both loops cover the same
        // simulated time.
        for (int i = 0; i < kSteps; ++i) engine->Step(kStep);
        benchmark::DoNotOptimize(bodies[0]->position());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

// Rays from around the heap towards points inside it; about nine in ten hit.
std::vector<std::pair<Vector3, Vector3>> Rays() {
    // The fixed seed gives both ray benchmarks the same 1,000 rays, although each builds its own
    // list.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> spread(-12, 12);
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int i = 0; i < 1000; ++i) {
        const Vector3 from{spread(random), 15, spread(random)};
        // Targets spread over half the range, -6 to 6. The height difference is always 15, so the
        // vector being normalized is never zero.
        const Vector3 to{spread(random) * 0.5f, 0, spread(random) * 0.5f};
        rays.emplace_back(from, glm::normalize(to - from));
    }
    return rays;
}

void BM_RaysBareBullet(benchmark::State& state) {
    BareWorld bare(kBoxes, false);
    // rayTest picks its candidates by their broadphase boxes, and no simulation step runs here to
    // refresh them.
    bare.world.updateAabbs();
    const auto rays = Rays();
    for (auto _ : state) {
        int hits = 0;
        for (const auto& [from, dir] : rays) {
            // The longest start-to-target distance is about 29.5 (18 across on both axes, 15
            // down), so 100 units carries each ray well past y = 0.
            const btVector3 a = ToBt(from), b = ToBt(from + dir * 100.0f);
            // The callback keeps the closest hit fraction found so far. Reused for the next ray,
            // it would reject hits farther than the previous one.
            btCollisionWorld::ClosestRayResultCallback result(a, b);
            bare.world.rayTest(a, b, result);
            hits += result.hasHit();
        }
        benchmark::DoNotOptimize(hits);
    }
}

void BM_RaysComponents(benchmark::State& state) {
    RegisterPhysicsComponents();
    Engine engine;
    testsupport::MakeFloor(40);
    // Kinematic boxes are not moved by gravity or contacts, so they hold their placement through
    // the step below, like the static bodies of the bare world.
    for (Rigidbody* b : testsupport::MakeBoxes(kBoxes)) b->isKinematic = true;
    engine.Step(kStep);
    const auto rays = Rays();
    for (auto _ : state) {
        int hits = 0;
        RaycastHit hit;
        for (const auto& [from, dir] : rays) hits += Physics::Raycast(from, dir, hit, 100);
        benchmark::DoNotOptimize(hits);
    }
}

void BM_RagdollsSettling(benchmark::State& state) {
    RegisterPhysicsComponents();
    constexpr int kRagdolls = 20, kSettleSteps = 200;
    auto ragdoll = testsupport::RagdollTemplate();
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        testsupport::MakeFloor(60);
        for (int i = 0; i < kRagdolls; ++i) {
            GameObject& r = *Instantiate(ragdoll);
            // The ragdolls stand in 5 columns and 4 rows, 2.5 apart; number 7 gets x = 2 * 2.5 - 5
            // = 0 and z = 1 * 2.5 - 4 = -1.5.
            r.GetTransform().SetPosition({float(i % 5) * 2.5f - 5, 0.5f, float(i / 5) * 2.5f - 4});
        }
        engine->Step(kStep);
        // This visits every root of the scene rather than a kept list of ragdolls. The frame
        // before it and the release itself stay outside the timing.
        for (GameObject* root : SceneManager::ActiveScene().RootObjects()) testsupport::ReleaseRagdoll(*root);
        state.ResumeTiming();
        for (int i = 0; i < kSettleSteps; ++i) engine->Step(kStep);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    // A rate divides the step count by the time, and kInvert turns that into seconds per step: 10
    // iterations are 2,000 steps, so 1 s in total shows as 0.0005.
    state.counters["step_s"] = benchmark::Counter(double(kSettleSteps) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_BoxesBareBullet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxesComponents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaysBareBullet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaysComponents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollsSettling)->Unit(benchmark::kMillisecond);

}  // namespace

// The names must match the registered functions. The ragdolls have no baseline to be divided by,
// so their figure is the step_s counter.
BENCH_MAIN_WITH_RATIOS({"BM_BoxesComponents", "BM_BoxesBareBullet", 1.15}, {"BM_RaysComponents", "BM_RaysBareBullet", 1.3})
