// Contact events after the step: triggers once per pair with an exit on disable, collision
// records with the impact velocity, ignored pairs and layers, fast bullets against thin walls,
// and objects destroyed from inside a callback.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine {
namespace {

using ContactTest = PhysicsTest;

// The recorder never clears its events, so every count here is a running total. Five steps give
// one enter on the first and a stay on each of the other four. The exit and the second enter later
// in the test add to the same list.
TEST_F(ContactTest, TriggerEntersOncePerPairAndExitsWhenAColliderIsDisabled) {
    GameObject& zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& heard = zone.AddComponent<ContactRecorder>();
    GameObject& ball = MakeBall("Ball", {0, 0, 0}, 0.3f, false);
    auto& ballHeard = ball.AddComponent<ContactRecorder>();
    Step(5);
    EXPECT_EQ(heard.Count("TriggerEnter:Ball"), 1);
    EXPECT_EQ(heard.Count("TriggerStay:Ball"), 4);
    EXPECT_EQ(ballHeard.Count("TriggerEnter:Zone"), 1) << "both sides hear it";

    // Disabling a collider has to end its pairs although neither object moved or was destroyed.
    // The zone gets one exit, and its stay count is frozen at 4 for the three steps that follow.
    ball.GetComponent<SphereCollider>()->SetEnabled(false);
    Step(3);
    EXPECT_EQ(heard.Count("TriggerExit:Ball"), 1);
    EXPECT_EQ(heard.Count("TriggerStay:Ball"), 4) << "nothing after the exit";
    // The one collider left in the result is the zone itself, since queries count triggers by
    // default.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).size() == 1) << "the disabled collider left the queries too";

    ball.GetComponent<SphereCollider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(heard.Count("TriggerEnter:Ball"), 2) << "a new pair when it is back";
}

// Enter is tracked for each listener and not only for each pair. The pair has touched for three
// steps before the recorder exists, yet of the two steps after that the first must give it an
// enter and only the second a stay.
TEST_F(ContactTest, AListenerAddedToATouchingPairHearsItEnter) {
    GameObject& zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    MakeBall("Ball", {0, 0, 0}, 0.3f, false);
    Step(3);
    auto& heard = zone.AddComponent<ContactRecorder>();
    Step(2);
    EXPECT_EQ(heard.Count("TriggerEnter:Ball"), 1);
    EXPECT_EQ(heard.Count("TriggerStay:Ball"), 1);
}

TEST_F(ContactTest, CollisionRecordsCarryTheImpactVelocity) {
    GameObject& floor = MakeFloor();
    auto& floorHeard = floor.AddComponent<ContactRecorder>();
    GameObject& ball = MakeBall("Ball", {0, 1.5f, 0});  // its bottom 1 unit above the floor
    auto& heard = ball.AddComponent<ContactRecorder>();
    Step(40);
    // An assert and not an expect, because the lines below read element 0 of vectors that stay
    // empty if no collision was heard.
    ASSERT_EQ(heard.Count("CollisionEnter:Floor"), 1) << ::testing::PrintToString(heard.events);
    // Speed after a free fall of 1 unit: sqrt(2 x 9.81 x 1) is about 4.43. The fall takes about
    // 0.45 s, or 23 of the 40 steps, which leaves enough steps for the stays checked at the end.
    // The tolerance of 0.35 has to cover the step size, as one step of gravity alone changes the
    // speed by about 0.2.
    const float impact = std::sqrt(2 * 9.81f * 1.0f);
    EXPECT_NEAR(heard.relativeVelocities[0].y, -impact, 0.35f) << "the ball's velocity less the floor's";
    EXPECT_NEAR(heard.relativeVelocities[0].x, 0, 1e-4f);
    EXPECT_NEAR(heard.firstNormals[0].y, 1, 1e-3f) << "pointing from the floor towards the ball";
    ASSERT_EQ(floorHeard.Count("CollisionEnter:Ball"), 1);
    EXPECT_NEAR(floorHeard.relativeVelocities[0].y, impact, 0.35f) << "the other side sees it the other way";
    EXPECT_NEAR(floorHeard.firstNormals[0].y, -1, 1e-3f);
    EXPECT_GT(heard.Count("CollisionStay:Floor"), 5) << "resting on it";
}

// Each case drops a crate from y = 1 on a shelf whose top is at 0.1. A stopped crate rests near y
// = 0.35 (0.1 plus its half height of 0.25). An ignored one falls about 4.9 units in the 50 steps,
// far below the limit of -1.
TEST_F(ContactTest, IgnoredPairsAndLayersPassThrough) {
    struct Case {
        const char* name;
        bool ignorePair, ignoreLayers;
        bool fallsThrough;
    };
    const Case cases[] = {
        {"touching", false, false, false},
        {"the pair ignored", true, false, true},
        {"the layers ignored", false, true, true},
    };
    for (const Case& c : cases) {
        GameObject& shelf = MakeBox("Shelf", {0, 0, 0}, {4, 0.2f, 4});
        GameObject& crate = MakeBox("Crate", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
        crate.AddComponent<Rigidbody>();
        crate.SetLayer(Layer("Environment"));
        auto& heard = crate.AddComponent<ContactRecorder>();
        if (c.ignorePair) Physics::IgnoreCollision(*shelf.GetComponent<BoxCollider>(), *crate.GetComponent<BoxCollider>());
        // The shelf was never given a layer, so it is on layer 0, and this switches off the
        // crate's layer against it.
        if (c.ignoreLayers) Physics::IgnoreLayerCollision(Layer("Environment"), 0);
        Step(50);
        EXPECT_EQ(crate.GetTransform().Position().y < -1, c.fallsThrough) << c.name;
        EXPECT_EQ(heard.events.empty(), c.fallsThrough) << c.name;
        // The layer matrix is shared by all the cases, so the change is undone each time, also
        // where it was never made. Otherwise a case added after the last one would start with the
        // layers still ignored.
        Physics::IgnoreLayerCollision(Layer("Environment"), 0, false);
        // Both go at once, so that the next case does not build its shelf and crate inside these.
        DestroyImmediate(&shelf);
        DestroyImmediate(&crate);
    }
}

// The crate spans y from -0.05 to 0.45, wholly within the shelf's -0.5 to 0.5. Without gravity it
// stays there while the pair is ignored, so the enter heard later can come only from lifting the
// ignore and not from any new approach.
TEST_F(ContactTest, AnIgnoreCanBeLiftedWhileThePairOverlaps) {
    GameObject& shelf = MakeBox("Shelf", {0, 0, 0}, {4, 1, 4});
    GameObject& crate = MakeBox("Crate", {0, 0.2f, 0}, {0.5f, 0.5f, 0.5f});
    crate.AddComponent<Rigidbody>().useGravity = false;
    auto& heard = crate.AddComponent<ContactRecorder>();
    Physics::IgnoreCollision(*shelf.GetComponent<BoxCollider>(), *crate.GetComponent<BoxCollider>());
    Step(3);
    EXPECT_TRUE(heard.events.empty());
    EXPECT_TRUE(Physics::GetIgnoreCollision(*shelf.GetComponent<BoxCollider>(), *crate.GetComponent<BoxCollider>()));
    Physics::IgnoreCollision(*shelf.GetComponent<BoxCollider>(), *crate.GetComponent<BoxCollider>(), false);
    Step(2);
    EXPECT_EQ(heard.Count("CollisionEnter:Shelf"), 1) << ::testing::PrintToString(heard.events);
}

// A bullet of radius 0.05 at 50 units/s moves 1 unit a step; the wall is 0.1 thick and lies
// between two of its poses.
TEST_F(ContactTest, FastSmallBodiesDoNotPassThinWalls) {
    // The wall spans x from 0.95 to 1.05. A ball starting at 0.45 is at 1.45 after one step, so it
    // overlaps the wall at neither pose, and only a test along its path can find the contact.
    GameObject& wall = MakeBox("Wall", {1, 0, 0}, {0.1f, 2, 2});
    auto& wallHeard = wall.AddComponent<ContactRecorder>();

    GameObject& slug = MakeBall("Slug", {0.45f, 0, 0}, 0.05f, false);
    slug.GetComponent<Rigidbody>()->SetVelocity({50, 0, 0});
    Step(10);
    EXPECT_LT(slug.GetTransform().Position().x, 1) << "a solid bullet stops at the wall";
    // At least one, since a slug that bounces and touches again is no failure.
    EXPECT_GE(wallHeard.Count("CollisionEnter:Slug"), 1);

    // It flies half a unit above the slug, which may still be near the wall, but well within the
    // wall's height of -1 to 1.
    GameObject& bullet = MakeBall("Bullet", {0.45f, 0.5f, 0}, 0.05f, false);
    bullet.SetLayer(Layer("PlayerProjectile"));
    bullet.GetComponent<SphereCollider>()->isTrigger = true;
    auto& heard = bullet.AddComponent<ContactRecorder>();
    bullet.GetComponent<Rigidbody>()->SetVelocity({50, 0, 0});
    Step(10);
    EXPECT_GT(bullet.GetTransform().Position().x, 5) << "a trigger bullet flies on";
    // Both events must come although the bullet never ends a step inside the wall: it passes from
    // one side to the other within a single step.
    EXPECT_EQ(heard.Count("TriggerEnter:Wall"), 1) << "but meets the wall once on its way";
    EXPECT_EQ(heard.Count("TriggerExit:Wall"), 1);
}

// Mine and sensor cover the same space and the mine is made first, so it hears of the ball and the
// rock before the sensor does. What it destroys there must vanish from the deliveries still
// waiting, for the sensor as well as for the victims.
TEST_F(ContactTest, ObjectsDestroyedInACallbackGetNoFurtherCalls) {
    GameObject& mine = MakeBox("Mine", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& sensor = MakeBox("Sensor", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& ball = MakeBall("Ball", {0, 0, 0}, 0.3f, false);
    GameObject& rock = MakeBall("Rock", {0.5f, 0, 0}, 0.3f, false);
    auto& mineHeard = mine.AddComponent<ContactRecorder>();
    auto& sensorHeard = sensor.AddComponent<ContactRecorder>();
    // The ball goes mid-test, so what it hears is kept outside it.
    std::vector<std::string> ballHeard;
    ball.AddComponent<ContactRecorder>().onEvent = [&](const std::string& e) { ballHeard.push_back(e); };
    // The mine ends the ball the moment it is touched; the immediate form frees it mid-delivery.
    mineHeard.onEvent = [&](const std::string& e) {
        if (e == "TriggerEnter:Ball") Destroy(&ball);
        if (e == "TriggerEnter:Rock") DestroyImmediate(&rock);
    };
    LogCapture log;
    // More than one step, so that a pair kept by mistake would show up as a later stay or exit.
    Step(3);
    EXPECT_EQ(mineHeard.Count("TriggerEnter:Ball"), 1);
    EXPECT_EQ(mineHeard.Count("TriggerStay:Ball"), 0);
    EXPECT_EQ(mineHeard.Count("TriggerEnter:Rock"), 1);
    EXPECT_EQ(sensorHeard.Count("TriggerEnter:Ball"), 0) << "the ball went before the sensor's turn";
    EXPECT_EQ(sensorHeard.Count("TriggerEnter:Rock"), 0);
    EXPECT_EQ(sensorHeard.Count("TriggerExit:Ball"), 0);
    // The ball also overlaps the rock (0.5 apart with radii of 0.3 each), so it had events of its
    // own to lose besides the mine's and the sensor's.
    EXPECT_EQ(ballHeard.size(), 0u) << ::testing::PrintToString(ballHeard);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
}

// Thrower and recorder sit on the same object, so a single trigger enter goes to two components,
// and the throw in one must not cost the other its call. The log has to name both the message and
// the callback.
TEST_F(ContactTest, AnExceptionInACallbackIsLoggedAndTheOthersStillHear) {
    struct Thrower : Component, CollisionCallbacks {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    GameObject& zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.AddComponent<Thrower>();
    auto& heard = zone.AddComponent<ContactRecorder>();
    MakeBall("Ball", {0, 0, 0}, 0.3f, false);
    LogCapture log;
    Step();
    EXPECT_EQ(heard.Count("TriggerEnter:Ball"), 1);
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error)) << log.Text();
    EXPECT_TRUE(log.Contains("OnTriggerEnter", LogLevel::Error)) << log.Text();
}

// The fields are plain members written without any call to the engine, so the step itself has to
// notice that they changed.
TEST_F(ContactTest, ColliderFieldsChangedAtRunTimeTakeEffectAtTheNextStep) {
    GameObject& shelf = MakeBox("Shelf", {0, 0, 0}, {4, 0.2f, 4});
    auto& shelfHeard = shelf.AddComponent<ContactRecorder>();
    GameObject& ball = MakeBall("Ball", {0, 0.6f, 0});
    Step(30);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.6f, 0.02f) << "resting on the shelf";
    EXPECT_EQ(shelfHeard.Count("CollisionEnter:Ball"), 1);

    auto& box = *shelf.GetComponent<BoxCollider>();
    // Changing the kind ends the collision and starts a trigger pair, hence one collision exit and
    // one trigger enter. In 30 steps the ball falls about 1.8 units from 0.6, which takes it past
    // -1 and out of the shelf again, hence the trigger exit.
    box.isTrigger = true;
    Step(30);
    EXPECT_LT(ball.GetTransform().Position().y, -1) << "it fell through the shelf made a trigger";
    EXPECT_EQ(shelfHeard.Count("CollisionExit:Ball"), 1);
    EXPECT_EQ(shelfHeard.Count("TriggerEnter:Ball"), 1);
    EXPECT_EQ(shelfHeard.Count("TriggerExit:Ball"), 1);

    box.isTrigger = false;
    box.center = {10, 0, 0};
    // A negative size counts by its magnitude, so the box reaches from -0.5 to 0.5 in height and
    // the ray meets it at 0.5.
    box.size = {1, -1, 1};
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f) << "moved and resized";
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 4)) << "not where it was";
}

TEST_F(ContactTest, TheWorldStepsInScaledTime) {
    // Slow motion at half speed: the game sets the fixed step to 0.02 x 0.5.
    Time::SetTimeScale(0.5f);
    // Each frame of 0.02 s gives 0.01 s of game time, so a fixed step of 0.01 keeps one step to a
    // frame. One step changes the speed by about 0.1, and the tolerance of 0.05 therefore demands
    // exactly 50 steps.
    Time::SetFixedDeltaTime(0.01f);
    GameObject& ball = MakeBall("Ball", {0, 100, 0});
    Step(50);  // one second of frames, half a second of game time
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().y, -9.81f * 0.5f, 0.05f);
    // These values are static and not held by the fixture, so they are put back here for the tests
    // that follow.
    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(0.02f);
}

}  // namespace
}  // namespace engine
