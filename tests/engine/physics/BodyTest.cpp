// Bodies: the four force modes, the explosion rule, switching kinematic, moves by code and by
// tween, constraints, bodies added and removed at run time, and refused bad numbers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/RigidbodyTweens.h"
#include "engine/time/Tweens.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine {
namespace {

// NaN makes every ordered comparison false, so a check such as x < limit doesn't catch it. Finite
// below relies on isfinite, which rejects NaN and both infinities.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The tolerance applies to each axis on its own, not to the distance. A NaN component fails too,
// since its difference is never within the tolerance.
void ExpectNear(const Vector3& got, const Vector3& want, float tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

using BodyTest = PhysicsTest;

TEST_F(BodyTest, FourForceModesOnATwoKilogramBody) {
    struct Case {
        ForceMode mode;
        float expected;  // x velocity after one 0.02 s step under a push of 10 along x
    };
    // Force and Impulse are divided by the mass, Force and Acceleration are multiplied by the step
    // time. For a push of 10 on 2 kg that gives 0.1, 0.2, 5 and 10, far enough apart that a
    // mixed-up mode can't pass.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        // The last argument keeps gravity out: y velocity is expected to stay 0 here, while balls
        // made without it fall.
        GameObject& o = MakeBall("Ball", {0, 5, 0}, 0.5f, false);
        Rigidbody& body = *o.GetComponent<Rigidbody>();
        body.mass = 2;
        Step();
        body.AddForce({10, 0, 0}, c.mode);
        Step();
        ExpectNear(body.velocity(), {c.expected, 0, 0}, 1e-5f, "mode " + std::to_string(int(c.mode)));
        // The next ball is made at the same spot, so this one has to be gone at once or the two
        // would overlap and push each other.
        DestroyImmediate(&o);
    }
}

TEST_F(BodyTest, APushOffTheCentreAlsoTurnsTheBody) {
    GameObject& o = MakeBall("Ball", {0, 5, 0}, 0.5f, false);
    Rigidbody& body = *o.GetComponent<Rigidbody>();
    Step();
    // The push along x acts 0.5 above the centre, so the torque is (0, 0.5, 0) x (1, 0, 0) = (0,
    // 0, -0.5). A solid 1 kg ball of radius 0.5 has an inertia of 0.1 and would turn at about -5;
    // the bound of -1 below checks the direction with room to spare.
    body.AddForceAtPosition({1, 0, 0}, {0, 5.5f, 0}, ForceMode::Impulse);
    Step();
    ExpectNear(body.velocity(), {1, 0, 0}, 1e-5f, "the same push as at the centre");
    EXPECT_LT(body.angularVelocity().z, -1) << "and a turn about -z from the lever above the centre";
}

TEST_F(BodyTest, ExplosionFallsOffLinearlyAndTheModifierLifts) {
    // The velocity change a body at `at` takes from an explosion of 10 at the origin, radius 4.
    struct Case {
        const char* name;
        Vector3 at;
        float radius, upwards;
        Vector3 expected;
    };
    // The modifier lowers the point the push comes from by 1, so a body at (2, 0, 0) is pushed
    // along (2, 1, 0) / sqrt(5). The strength of 5 still comes from the true distance: 10 * (1 - 2
    // / 4). The result is about (4.47, 2.24, 0).
    const float lift = 5 / std::sqrt(5.0f);
    // Distance is taken to the body's position, not its surface: at 4 the ball of radius 0.5
    // reaches into the blast but gets nothing. Radius 0 means no falloff, and a body exactly at
    // the centre has no direction to be pushed in, so it goes up at full strength.
    const Case cases[] = {
        {"inside, halfway", {2, 0, 0}, 4, 0, {5, 0, 0}},
        {"at the edge", {4, 0, 0}, 4, 0, {0, 0, 0}},
        {"outside", {5, 0, 0}, 4, 0, {0, 0, 0}},
        {"inside, with the upward modifier", {2, 0, 0}, 4, 1, {2 * lift, lift, 0}},
        {"outside, with the upward modifier", {0, 0, 4.5f}, 4, 1, {0, 0, 0}},
        {"no radius: full strength anywhere", {0, 0, 30}, 0, 0, {0, 0, 10}},
        {"at the centre: straight up", {0, 0, 0}, 4, 0, {0, 10, 0}},
    };
    for (const Case& c : cases) {
        GameObject& o = MakeBall("Crate", c.at, 0.5f, false);
        Rigidbody& body = *o.GetComponent<Rigidbody>();
        Step();
        body.AddExplosionForce(10, {0, 0, 0}, c.radius, c.upwards, ForceMode::VelocityChange);
        Step();
        ExpectNear(body.velocity(), c.expected, 1e-4f, c.name);
        DestroyImmediate(&o);
    }
}

TEST_F(BodyTest, KinematicAndBackKeepsTheMassAndWakes) {
    GameObject& o = MakeBall("Limb", {0, 5, 0});
    Rigidbody& body = *o.GetComponent<Rigidbody>();
    body.mass = 3;
    Step();
    body.isKinematic = true;
    Step();
    const float held = o.GetTransform().Position().y;
    // The impulse must be dropped, not saved up: if it were applied after the switch back, the 3
    // kg body would shoot up at about 33, and the check for falling below would fail.
    body.AddForce({0, 100, 0}, ForceMode::Impulse);  // a kinematic body takes no force
    Step(10);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().y, held) << "held by its transform, not falling";

    body.isKinematic = false;
    Step();
    // 3 / 3 kg = 1, so the mass set before the kinematic spell must still be in force.
    body.AddForce({3, 0, 0}, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f) << "an impulse of 3 on the 3 kg it had";
    EXPECT_LT(body.velocity().y, 0) << "falling again";
    EXPECT_FLOAT_EQ(body.mass, 3);

    // A ragdoll's death: made dynamic and pushed in the same call.
    body.isKinematic = true;
    Step();
    body.isKinematic = false;
    // No step lies between the switch and the push, so AddForce must already see a dynamic body,
    // or it would drop the push as it did above. 6 / 3 kg = 2.
    body.AddForce({0, 0, 6}, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(body.velocity().z, 2.0f, 1e-5f) << "the push right after the switch counts";
}

TEST_F(BodyTest, TransformMovesTeleportDynamicBodiesAndCarryKinematicOnes) {
    MakeFloor();
    GameObject& ball = MakeBall("Ball", {0, 0.5f, 0});
    Step(20);
    // Writing the transform of a dynamic body places it there outright. The tolerance on y leaves
    // room for the fall in that step, about 0.004 at 9.81 m/s2 and 0.02 s.
    ball.GetTransform().SetPosition({5, 3, 0});
    Step();
    EXPECT_NEAR(ball.GetTransform().Position().x, 5, 1e-4f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 3, 0.05f) << "teleported, then one step of falling";

    GameObject& paddle = MakeBox("Paddle", {0, 5, 0}, {1, 0.2f, 1});
    Rigidbody& body = paddle.AddComponent<Rigidbody>();
    // Set before the first step, so the paddle never starts to fall and its height stays exactly
    // 5.
    body.isKinematic = true;
    Step();
    // Unlike a teleport, this move gives the body a velocity: 0.1 in one 0.02 s step is 5 along x.
    body.MovePosition({0.1f, 5, 0});
    Step();
    ExpectNear(paddle.GetTransform().Position(), {0.1f, 5, 0}, 1e-5f, "moved in the step");
    ExpectNear(body.velocity(), {5, 0, 0}, 1e-3f, "with the velocity of the move");

    // The tween shorthand hands its values to MovePosition.
    RigidbodyTweens::Move(body, {1.1f, 5, 0}, 0.1f).SetEase(Ease::Linear);
    // The tween's 0.1 s spans five steps of 0.02 s; the extra ones let its final value reach the
    // body.
    Step(8);
    ExpectNear(paddle.GetTransform().Position(), {1.1f, 5, 0}, 1e-4f, "at the tween's end");
}

TEST_F(BodyTest, FrozenAxesDoNotMove) {
    GameObject& o = MakeBall("Ball", {0, 5, 0});
    Rigidbody& body = *o.GetComponent<Rigidbody>();
    body.constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY;
    // Comes after the assignment to constraints and must add to it: x and y have to stay frozen as
    // well.
    body.SetFreezeRotation(true);
    Step();
    body.AddForce({5, 5, 5}, ForceMode::VelocityChange);
    body.AddTorque({5, 5, 5}, ForceMode::VelocityChange);
    Step(10);
    // A velocity of 5 over ten steps of 0.02 s moves z by 1. Freezing y stops the pull of gravity
    // as well as the push.
    ExpectNear(o.GetTransform().Position(), {0, 5, 1}, 1e-4f, "only z moves, gravity held too");
    ExpectNear(body.angularVelocity(), {0, 0, 0}, 1e-6f, "no turning");
}

TEST_F(BodyTest, BodiesComeAndGoAtRunTime) {
    MakeFloor();
    GameObject& crate = MakeBox("Crate", {0, 3, 0}, {1, 1, 1});
    Step(5);
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, 3) << "static without a body";
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    // The collider was there before the body and is attached at once, without waiting for a step.
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->attachedRigidbody(), &body);
    Step(5);
    EXPECT_LT(crate.GetTransform().Position().y, 3) << "falls once it has a body";
    // Destroy, unlike DestroyImmediate, is given a step to take effect. The resting height is read
    // after that step, and body must not be used from here on.
    Destroy(&body);
    Step();
    const float left = crate.GetTransform().Position().y;
    Step(10);
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, left) << "static again where the body left it";
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0})) << "and still in the world";
}

TEST_F(BodyTest, BadNumbersAreRefusedWithOneWarningAndTheWorldStepsOn) {
    struct Case {
        const char* name;
        std::function<void(GameObject&, Rigidbody&)> act;
        const char* says;
    };
    // Between them the cases cover values passed to the body's methods, a position written to the
    // transform behind its back, and a mass assigned directly. The last column is a word the
    // warning must contain.
    const Case cases[] = {
        {"NaN velocity", [](GameObject&, Rigidbody& b) { b.SetVelocity({kNaN, 0, 0}); }, "velocity"},
        {"infinite force", [](GameObject&, Rigidbody& b) { b.AddForce({0, kInf, 0}); }, "force"},
        {"NaN torque", [](GameObject&, Rigidbody& b) { b.AddTorque({0, kNaN, 0}, ForceMode::Impulse); }, "torque"},
        {"NaN body position", [](GameObject&, Rigidbody& b) { b.SetPosition({kNaN, 1, 0}); }, "position"},
        {"NaN transform position", [](GameObject& o, Rigidbody&) { o.GetTransform().SetPosition({0, kNaN, 0}); }, "pose"},
        {"zero mass", [](GameObject&, Rigidbody& b) { b.mass = 0; }, "mass"},
        {"negative mass", [](GameObject&, Rigidbody& b) { b.mass = -2; }, "mass"},
        {"NaN explosion", [](GameObject&, Rigidbody& b) { b.AddExplosionForce(kNaN, {0, 0, 0}, 5); }, "explosion"},
    };
    for (const Case& c : cases) {
        GameObject& o = MakeBall("Victim", {0, 10, 0});
        GameObject& other = MakeBall("Bystander", {5, 10, 0});
        Rigidbody& body = *o.GetComponent<Rigidbody>();
        Step();
        // Starts after the setup step, so only warnings caused by the bad value are counted.
        LogCapture log;
        c.act(o, body);
        // Five steps with a single warning allowed: the bad value must be discarded when refused,
        // not kept and reported again in each step.
        Step(5);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.name << "\n" << log.Text();
        EXPECT_TRUE(log.Contains("Victim", LogLevel::Warning)) << c.name;
        EXPECT_TRUE(log.Contains(c.says, LogLevel::Warning)) << c.name << "\n" << log.Text();
        EXPECT_TRUE(Finite(body.velocity()) && Finite(body.position())) << c.name;
        // The comparison with 10 also fails for NaN, so it proves the transform has a usable
        // height again. The bystander shows that one bad body doesn't stall or spoil the others.
        EXPECT_LT(o.GetTransform().Position().y, 10) << c.name << ": still falling";
        EXPECT_LT(other.GetTransform().Position().y, 10) << c.name << ": the world steps on";
        EXPECT_GT(body.mass, 0) << c.name;
        DestroyImmediate(&o);
        DestroyImmediate(&other);
    }
}

}  // namespace
}  // namespace engine
