// The frame's clocks: fixed steps that follow the time scale, scaled and unscaled time, and
// destruction delayed in scaled seconds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct FixedCounter : Component {
    int steps = 0;
    std::vector<float> deltas;
    bool inFixed = false;
    void FixedUpdate() override {
        ++steps;
        deltas.push_back(Time::DeltaTime());
        inFixed = Time::InFixedStep();
    }
};

class TimeTest : public ::testing::Test {
protected:
    // What the game's time-scale controller does: physics keeps 50 steps per real second.
    static void SetScale(float scale) {
        Time::SetTimeScale(scale);
        Time::SetFixedDeltaTime(0.02f * scale);
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    Engine engine;
};

TEST_F(TimeTest, FixedStepsFollowTheTimeScale) {
    FixedCounter& counter = GameObject::Create("Counter").AddComponent<FixedCounter>();
    struct Case {
        float scale;
        int frames;
        float dt;
        int steps;  // 50 a real second while the fixed step follows the scale
    };
    for (const Case c : {Case{1, 60, 1 / 60.0f, 50}, Case{0.2f, 60, 1 / 60.0f, 50}, Case{0.2f, 10, 0.02f, 10},
                         Case{0.5f, 3, 0.1f, 15}}) {
        SCOPED_TRACE(c.scale);
        SetScale(c.scale);
        counter.steps = 0;
        counter.deltas.clear();
        Frames(c.frames, c.dt);
        // A step may straddle the boundary between cases; the count is within one.
        EXPECT_NEAR(counter.steps, c.steps, 1);
        ASSERT_FALSE(counter.deltas.empty());
        EXPECT_FLOAT_EQ(counter.deltas.back(), 0.02f * c.scale);  // DeltaTime inside FixedUpdate is the step
        EXPECT_TRUE(counter.inFixed);
    }
    EXPECT_FALSE(Time::InFixedStep());

    // Paused: no fixed steps however long the frames run.
    SetScale(0);
    counter.steps = 0;
    Frames(100, 0.02f);
    EXPECT_EQ(counter.steps, 0);

    // A stall feeds at most MaximumDeltaTime of scaled time to the fixed steps.
    SetScale(1);
    counter.steps = 0;
    engine.Step(5.0f);
    EXPECT_NEAR(counter.steps, int(Time::MaximumDeltaTime / 0.02f), 1);
}

TEST_F(TimeTest, ScaledAndUnscaledClocks) {
    double scaled = 0, unscaled = 0;
    for (const float scale : {1.0f, 0.2f, 0.0f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        Frames(50, 0.02f);
        scaled += 50 * 0.02 * scale;
        unscaled += 50 * 0.02;
        EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f * scale);
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);
        EXPECT_NEAR(Time::Elapsed(), scaled, 1e-5);
        EXPECT_NEAR(Time::UnscaledElapsed(), unscaled, 1e-5);
        EXPECT_NEAR(Time::RealtimeSinceStartup(), unscaled, 1e-5);  // the fake clock follows the steps
    }
    EXPECT_EQ(Time::FrameCount(), 150);
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::TimeScale(), 0);
}

// A delay counts scaled seconds from the call; time scale 0 holds it.
TEST_F(TimeTest, DestroyWithADelayInScaledSeconds) {
    Ref<GameObject> fromOutside(&GameObject::Create("FromOutside"));
    Destroy(fromOutside.Get(), 0.2f);
    GameObject& killer = GameObject::Create("Killer");
    Ref<GameObject> fromUpdate(&GameObject::Create("FromUpdate"));
    struct DelayedKill : Component {
        GameObject* target = nullptr;
        void Update() override {
            if (Time::FrameCount() == 1) Destroy(target, 0.2f);
        }
    };
    killer.AddComponent<DelayedKill>().target = fromUpdate.Get();

    Time::SetTimeScale(0.5f);  // 0.05 scaled seconds a frame: 0.2 takes four frames
    Frames(3, 0.1f);
    EXPECT_TRUE(fromOutside);
    engine.Step(0.1f);
    EXPECT_FALSE(fromOutside);
    EXPECT_TRUE(fromUpdate);  // called in frame 1: its four frames end with frame 5

    Time::SetTimeScale(0);
    Frames(20, 0.1f);
    EXPECT_TRUE(fromUpdate);
    Time::SetTimeScale(0.5f);
    engine.Step(0.1f);
    EXPECT_FALSE(fromUpdate);
}

}  // namespace
}  // namespace engine
