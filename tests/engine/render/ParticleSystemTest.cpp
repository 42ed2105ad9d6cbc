// Particle counts over time: bursts, rates, lifetimes, stopping and the quality cap.
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // With the rate at zero, a test sees only the particles it asks for. The engine is a member,
    // so it exists before this body creates the object.
    ParticleSystemTest() {
        GameObject& o = GameObject::Create("Sparks");
        ps = &o.AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->startLifetime = 1;
    }
    // The quality level is static and outlives the fixture; the highest one is set again so that a
    // lowered cap does not reach the next test.
    ~ParticleSystemTest() override { Device::SetQualityLevel(int(Device::QualityNames().size()) - 1); }
    void Run(float seconds) {
        // Fifty steps of 0.02 s make a second. Adding 0.5 rounds to the nearest step, as a product
        // such as 29.9999 would otherwise lose a frame.
        for (int i = 0; i < int(seconds * 50 + 0.5f); ++i) engine.Step(0.02f);
    }
    Engine engine;
    ParticleSystem* ps;
};

TEST_F(ParticleSystemTest, ABurstLivesItsLifetimeAndRepeatsEachCycle) {
    ps->duration = 2;
    // Each burst is a time within the cycle and a count.
    ps->bursts = {{0, 30}, {0.5f, 5}};
    engine.Step(0.02f);  // Start plays on awake: the burst at 0 goes at once
    EXPECT_EQ(ps->ParticleCount(), 30);
    Run(0.5f);
    // At 0.52 s both bursts are alive, 30 + 5.
    EXPECT_EQ(ps->ParticleCount(), 35);
    Run(0.5f);  // 1.02 s: the first burst is gone
    EXPECT_EQ(ps->ParticleCount(), 5);
    Run(1.0f);  // 2.02 s: the second cycle's first burst
    // The five from 0.5 s died at about 1.5 s, so only the new burst is left.
    EXPECT_EQ(ps->ParticleCount(), 30);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, ARateEmitsEvenlyUpToTheLifetime) {
    ps->rateOverTime = 10;
    ps->startLifetime = 3;
    Run(1.0f);
    // Nothing has died yet, with a lifetime of 3 s; the tolerance of one allows for a particle
    // falling on either side of a frame.
    EXPECT_NEAR(ps->ParticleCount(), 10, 1);
    Run(1.0f);
    EXPECT_NEAR(ps->ParticleCount(), 20, 1);
    Run(3.0f);  // the steady state: rate x lifetime
    EXPECT_NEAR(ps->ParticleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, StopLetsTheLastPlayOutAndEmitStillWorks) {
    ps->rateOverTime = 20;
    Run(0.5f);
    ps->Stop();
    const int left = ps->ParticleCount();
    EXPECT_GT(left, 0);
    // A stopped system counts as playing until its last particle is gone.
    EXPECT_TRUE(ps->IsPlaying());
    Run(0.5f);
    EXPECT_LE(ps->ParticleCount(), left);
    // Now 1.1 s after Stop, longer than the 1 s lifetime, so even the last particle emitted has
    // expired.
    Run(0.6f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    // Emit adds its particles at once, without a frame and without playing.
    ps->Emit(4);
    EXPECT_EQ(ps->ParticleCount(), 4);
    ps->Play();
    // With true, the living particles are removed too, here the four from Emit.
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, AOneShotSystemEndsAfterItsDuration) {
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 10;
    // Emission ends at 0.5 s and its last particle at about 1.5 s, so 2 s covers both.
    Run(2.0f);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, TheCapFollowsTheQualityLevel) {
    ps->maxParticles = 100;
    // A request above the cap is cut down to it, not refused.
    ps->Emit(500);
    EXPECT_EQ(ps->ParticleCount(), 100);
    // Emptied first, so that the next count comes wholly from the new cap: 100 / 4 = 25.
    ps->Clear();
    Device::SetQualityLevel(0);  // the lowest of three keeps a quarter
    ps->Emit(500);
    EXPECT_EQ(ps->ParticleCount(), 25);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ps->startSpeed = 0;
    ps->gravityModifier = 1;
    ps->Emit(1);
    Run(0.5f);
    ASSERT_EQ(ps->ParticleCount(), 1);
    // Half of g times t squared: 0.5 * 9.81 * 0.25 is about 1.23 down. The tolerance leaves room
    // for moving in steps of 0.02 s.
    EXPECT_NEAR(ps->Particles()[0].position.y, -0.5f * 9.81f * 0.25f, 0.1f);
}

}  // namespace
}  // namespace engine
