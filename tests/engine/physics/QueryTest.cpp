// Queries: the nearest ray hit with a compound body's child kept, every hit nearest first with
// masks and triggers, overlaps in a stable order, closest points and bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine {
namespace {

using QueryTest = PhysicsTest;

// An enemy-like body: one kinematic body at the root, a box "Body" and a sphere "Head" below it.
GameObject& MakeFigure(const Vector3& at) {
    // The body box spans y from 0 to 1 and the head from 1.05 to 1.55, so a ray at 1.3 can meet
    // only the head and one at 0.5 only the body. The children have colliders but no Rigidbody of
    // their own, which makes them parts of the root's body.
    GameObject& root = GameObject::Create("Enemy");
    root.GetTransform().SetPosition(at);
    root.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& body = GameObject::Create("Body", &root.GetTransform());
    body.GetTransform().SetLocalPosition({0, 0.5f, 0});
    body.AddComponent<BoxCollider>().size = {0.6f, 1, 0.4f};
    GameObject& head = GameObject::Create("Head", &root.GetTransform());
    head.GetTransform().SetLocalPosition({0, 1.3f, 0});
    head.AddComponent<SphereCollider>().radius = 0.25f;
    return root;
}

TEST_F(QueryTest, RaycastFindsTheNearestHitAndTheChildStruck) {
    GameObject& figure = MakeFigure({0, 0, 5});
    Step();
    RaycastHit hit;
    // The direction has length 2 on purpose: distances come back in world units and not in
    // multiples of it. The head's front is at 5 - 0.25 = 4.75.
    ASSERT_TRUE(Physics::Raycast({0, 1.3f, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.collider->Name(), "Head") << "a hit on the child keeps its identity";
    EXPECT_EQ(hit.rigidbody, figure.GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform(), &hit.collider->GetTransform());
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.75f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);

    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->Name(), "Body");
    // The box is 0.4 deep, so its front lies at 5 - 0.2.
    EXPECT_NEAR(hit.distance, 4.8f, 1e-3f);

    EXPECT_FALSE(Physics::Raycast({0, 1.3f, 0}, {0, 0, 1}, 4.0f)) << "short of it";
    EXPECT_FALSE(Physics::Raycast({0, 3, 0}, {0, 0, 1})) << "above it";
    // No step follows, so disabling must reach the queries at once. The ray passes above the body
    // box and has nothing else to hit.
    figure.GetTransform().Find("Head")->GetGameObject().GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 1.3f, 0}, {0, 0, 1})) << "a disabled collider is not found";
}

TEST_F(QueryTest, RaycastAllGoesNearestFirstThroughMasksAndTriggers) {
    // Made in the order far, near, middle, so that a result in creation order cannot pass for one
    // sorted by distance.
    MakeBox("Far", {0, 0, 6}, {1, 1, 1}).SetLayer(Layer("Enemy"));
    MakeBox("Near", {0, 0, 2}, {1, 1, 1});
    MakeBox("Middle", {0, 0, 4}, {1, 1, 1}, true);
    Step();
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> n;
        for (const RaycastHit& h : hits) n.push_back(h.collider->Name());
        return n;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1})), (V{"Near", "Middle", "Far"}));
    EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (V{"Near", "Far"}));
    EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, Layers::Mask({"Enemy"}))), (V{"Far"}));
    // Applies to queries that do not name a trigger choice themselves; the call above with Ignore
    // gave the same result without it.
    Physics::queriesHitTriggers = false;
    EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1})), (V{"Near", "Far"})) << "the global choice";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Layers::Mask({"Enemy", "Default"})));
    EXPECT_EQ(hit.collider->Name(), "Near");

    // Neither bad ray finds anything, and the two calls together give just one warning.
    LogCapture log;
    EXPECT_FALSE(Physics::Raycast({NAN, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}).empty()) << "no direction, no ray";
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Text();
}

// A heap of thirty balls made in a shuffled order over a floor; `created` gets their names in that order.
void BuildHeap(std::vector<std::string>& created) {
    MakeFloor();
    // The fixed seed makes both runs of a test create the balls in the same order. The shuffle
    // keeps that order apart from the numbers in the names and from the positions.
    std::mt19937 random(7);
    std::vector<int> order(30);
    for (int i = 0; i < 30; ++i) order[std::size_t(i)] = i;
    std::shuffle(order.begin(), order.end(), random);
    for (int i : order) {
        const std::string name = "Body" + std::to_string(i);
        // Five to a row: ball 7 is in column 2 of row 1, at x = 2 x 0.4 - 1 = -0.2 and y = 1.7.
        // Neighbours are 0.4 apart with a diameter of 0.6, so they overlap from the start and the
        // solver has to push them apart, which gives any difference between runs a chance to show.
        MakeBall(name.c_str(), {float(i % 5) * 0.4f - 1, 1 + float(i / 5) * 0.7f, 0}, 0.3f);
        created.push_back(name);
    }
}

std::vector<std::string> NamesIn(const std::vector<Collider*>& found) {
    std::vector<std::string> n;
    for (Collider* c : found) n.push_back(c->Name());
    return n;
}

// Two separate demands: the same settled heap in both runs, which needs the simulation to repeat
// itself, and a result in creation order, whatever order the search met the bodies in. Names are
// kept instead of pointers because the first run's objects end with its engine.
TEST_F(QueryTest, OverlapSphereIsInCreationOrderAndTheSameAcrossRuns) {
    std::vector<std::string> created, again;
    BuildHeap(created);
    Step(100);
    const std::vector<std::string> first = NamesIn(Physics::OverlapSphere({0, 1, 0}, 1.5f));
    Restart();
    BuildHeap(again);
    Step(100);
    const std::vector<std::string> second = NamesIn(Physics::OverlapSphere({0, 1, 0}, 1.5f));
    // Keeps the comparisons below from passing on empty or nearly empty lists.
    ASSERT_GT(first.size(), 5u);
    EXPECT_EQ(first, second);
    // The floor first, then the bodies as they were made.
    EXPECT_EQ(first.front(), "Floor");
    // The creation list cut down to the names that were found. It fixes the order only; which
    // balls lie in reach is left to the simulation.
    std::vector<std::string> expected = {"Floor"};
    for (const std::string& n : created)
        if (std::find(first.begin(), first.end(), n) != first.end()) expected.push_back(n);
    EXPECT_EQ(first, expected);
}

// There is no step in this test, so objects just made must already be visible to queries. The
// sphere reaches from y = -0.5 to 1.5, and the box named Away starts at x = 9.5.
TEST_F(QueryTest, OverlapSphereTakesMasksAndTriggers) {
    MakeBox("Wall", {0, 0, 0}, {1, 1, 1});
    MakeBox("Zone", {0.5f, 0, 0}, {1, 1, 1}, true);
    MakeBall("Enemy", {0, 1, 0}, 0.3f, false).SetLayer(Layer("Enemy"));
    MakeBox("Away", {10, 0, 0}, {1, 1, 1});
    const auto names = NamesIn;
    using V = std::vector<std::string>;
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0.5f, 0}, 1)), (V{"Wall", "Zone", "Enemy"})) << "found before any step";
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0.5f, 0}, 1, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (V{"Wall", "Enemy"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0.5f, 0}, 1, Layers::Mask({"Enemy"}))), (V{"Enemy"}));
    EXPECT_TRUE(Physics::OverlapSphere({5, 5, 5}, 0.5f).empty());
}

TEST_F(QueryTest, ClosestPointsAndBounds) {
    GameObject& box = MakeBox("Box", {0, 0, 0}, {2, 2, 2});
    // The offset moves the box to x from 0 to 2 while its object stays at the origin, so an answer
    // that forgets the centre is wrong by 1.
    box.GetComponent<BoxCollider>()->center = {1, 0, 0};
    GameObject& ball = GameObject::Create("Ball");
    ball.GetTransform().SetPosition({0, 5, 0});
    ball.AddComponent<SphereCollider>().radius = 1;
    GameObject& pill = GameObject::Create("Pill");
    pill.GetTransform().SetPosition({0, -5, 0});
    auto& capsule = pill.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    // The height includes both round caps: the pill reaches from -6.5 to -3.5, so a point above it
    // maps to -3.5.
    capsule.height = 3;
    GameObject& cube = GameObject::Create("Cube");
    cube.GetTransform().SetPosition({10, 0, 0});
    cube.GetTransform().SetLocalScale({2, 2, 2});
    cube.AddComponent<MeshCollider>().mesh = "Cube";
    GameObject& flipped = MakeBox("Flipped", {-10, 0, 0}, {-2, 2, -2});
    Step();

    struct Case {
        Collider* collider;
        Vector3 point, expected;
    };
    // Points and answers are in world space. The mesh cube is scaled by 2 about x = 10, so its far
    // face is at 11, and the box of size -2 about x = -10 has its far face at -11.
    const Case cases[] = {
        {box.GetComponent<BoxCollider>(), {5, 0.5f, 0}, {2, 0.5f, 0}},
        {box.GetComponent<BoxCollider>(), {1, 0.2f, 0.3f}, {1, 0.2f, 0.3f}},  // inside: itself
        {ball.GetComponent<SphereCollider>(), {0, 8, 0}, {0, 6, 0}},
        {&capsule, {3, -5, 0}, {0.5f, -5, 0}},
        {&capsule, {0, 0, 0}, {0, -3.5f, 0}},  // past the cap
        {cube.GetComponent<MeshCollider>(), {15, 0.2f, 0}, {11, 0.2f, 0}},
        {flipped.GetComponent<BoxCollider>(), {-15, 0, 0}, {-11, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 got = c.collider->ClosestPoint(c.point);
        EXPECT_NEAR(glm::length(got - c.expected), 0, 1e-4f) << c.collider->Name() << " from " << c.point.x << "," << c.point.y;
    }
    const Bounds b = box.GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.center.x, 1, 1e-3f);
    // Looser than the centre's check, to leave room for bounds that are slightly larger than the
    // shape.
    EXPECT_NEAR(b.extents.x, 1, 0.05f);
    EXPECT_TRUE(Physics::Raycast({-15, 0, 0}, {1, 0, 0})) << "a box of negative size is in the world by its magnitude";
}

// Covers both uses of a mesh: unmoving triangles that carry other bodies, and a convex shape that
// itself falls. Ball and crate both have a half height of 0.5, so both come to rest with their
// centres at 0.5.
TEST_F(QueryTest, MeshCollidersHoldBodiesAndAnswerRays) {
    GameObject& ground = GameObject::Create("Ground");
    ground.AddComponent<MeshCollider>().mesh = "Plane";  // static: the triangles themselves
    GameObject& ball = MakeBall("Ball", {0, 2, 0}, 0.5f);
    GameObject& crate = GameObject::Create("Crate");
    crate.GetTransform().SetPosition({2, 2, 0});
    crate.AddComponent<MeshCollider>().mesh = "Cube";
    crate.GetComponent<MeshCollider>()->convex = true;
    crate.AddComponent<Rigidbody>();
    Step(100);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.03f) << "resting on the plane's triangles";
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f) << "a convex mesh body resting too";
    RaycastHit hit;
    // Cast well to the side of the ball and the crate, so the ground is the first thing below.
    ASSERT_TRUE(Physics::Raycast({-3, 5, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->Name(), "Ground");
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);

    GameObject& block = GameObject::Create("Block");  // a closed static mesh: the ray meets two of its faces
    block.GetTransform().SetPosition({-3, 0.5f, 3});
    block.AddComponent<MeshCollider>().mesh = "Cube";
    const auto all = Physics::RaycastAll({-3, 5, 3}, {0, -1, 0});
    // The ray enters the block by its top and leaves by its bottom, but a collider is listed once,
    // with its nearest hit: the top at y = 1, 4 units below the start. The block is found without
    // a step after its creation.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->Name(), "Block");
    EXPECT_NEAR(all[0].distance, 4, 1e-4f);
    EXPECT_EQ(all[1].collider->Name(), "Ground");
}

TEST_F(QueryTest, ADegenerateMeshIsWarnedAboutAndLeftOut) {
    auto flat = std::make_shared<Mesh>();
    flat->vertices.resize(3);
    flat->indices = {0, 1, 2};  // three points at one place
    GameObject& o = GameObject::Create("Scrap");
    // Starts before the mesh is set, so the warning is caught whether it comes then or during a
    // step. Two steps run, and the count of 1 shows that the warning is not repeated on each.
    LogCapture log;
    o.AddComponent<MeshCollider>().SetMesh(flat);
    Step(2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Text();
    EXPECT_TRUE(log.Contains("Scrap", LogLevel::Warning));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
}

}  // namespace
}  // namespace engine
