#include "engine/time/Tweens.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/time/Curve.h"
#include "engine/time/Time.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/TweenFixture.h"

namespace engine {
namespace {

using TweenTest = TweenFixture;

// A tween and a delayed call of 1 s, stepped at 0.1 s frames, on both clocks at two time scales.
TEST_F(TweenTest, ClocksAndTimeScale) {
    struct Case {
        float timeScale;
        bool unscaled;
        int framesToEnd;  // -1: never within 100 frames
    } cases[] = {{0.2f, false, 50}, {0.2f, true, 10}, {0, false, -1}, {0, true, 10}, {1, false, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << (c.unscaled ? " unscaled" : " scaled"));
        Time::SetTimeScale(c.timeScale);
        float value = 0;
        int calls = 0;
        Linear(value, 10, 1).SetUnscaled(c.unscaled);
        Tweens::DelayedCall(1, [&] { ++calls; }, c.unscaled);
        const int end = c.framesToEnd < 0 ? 100 : c.framesToEnd;
        Steps(end / 2);
        EXPECT_NEAR(value, c.framesToEnd < 0 ? 0 : 5, 1e-3);
        Steps(end / 2 - 1);
        EXPECT_EQ(calls, 0);
        Steps(1);
        EXPECT_EQ(calls, c.framesToEnd < 0 ? 0 : 1);
        EXPECT_NEAR(value, c.framesToEnd < 0 ? 0 : 10, 1e-3);
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "stop");
        float value = 0;
        std::vector<std::string> calls;
        Tween t = Linear(value, 10, 1)
                      .OnComplete([&] { calls.push_back("complete"); })
                      .OnKill([&] { calls.push_back("kill"); });
        int delayed = 0;
        Tween call = Tweens::DelayedCall(5, [&] { ++delayed; });
        Steps(3);
        t.Kill(complete);
        call.Kill(complete);
        EXPECT_FALSE(t.IsActive());
        EXPECT_NEAR(value, complete ? 10 : 3, 1e-4);
        EXPECT_EQ(calls, (complete ? std::vector<std::string>{"complete", "kill"} : std::vector<std::string>{"kill"}));
        EXPECT_EQ(delayed, complete ? 1 : 0);
        Steps(20);
        EXPECT_NEAR(value, complete ? 10 : 3, 1e-4);
        EXPECT_EQ(delayed, complete ? 1 : 0);
        t.Kill(true);  // a stale handle does nothing
        EXPECT_EQ(calls.size(), complete ? 2u : 1u);
    }
}

TEST_F(TweenTest, KillByTargetIdAndAllCount) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    float x = 0, y = 0;
    int delayed = 0;
    TransformTweens::Move(a.GetTransform(), {1, 0, 0}, 1);
    TransformTweens::Scale(a.GetTransform(), 2, 1);
    Tweens::DelayedCall(0.5f, [&] { ++delayed; }).SetTarget(&a.GetTransform());
    TransformTweens::Move(b.GetTransform(), {1, 0, 0}, 1);
    Linear(x, 1, 1).SetId("fade");
    Linear(y, 1, 1).SetId("fade");
    EXPECT_TRUE(Tweens::IsTweening(&a.GetTransform()));
    EXPECT_EQ(Tweens::Kill(&a.GetTransform()), 3);
    EXPECT_FALSE(Tweens::IsTweening(&a.GetTransform()));
    EXPECT_EQ(Tweens::Kill(&a.GetTransform()), 0);
    EXPECT_EQ(Tweens::KillById("fade", true), 2);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Steps(10);
    EXPECT_EQ(delayed, 0);  // the delayed call aimed at A went with A's tweens
    EXPECT_EQ(b.GetTransform().Position().x, 1);
    Linear(x, 5, 1);
    Tweens::DelayedCall(1, [] {});
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A setter that would write into a destroyed object never runs again.
TEST_F(TweenTest, DestroyedTargetKillsTheTween) {
    struct Probe : Component {
        float value = 0;
    };
    GameObject& o = GameObject::Create("Probe");
    Probe* probe = &o.AddComponent<Probe>();
    int sets = 0, completes = 0, kills = 0;
    Tween t = Tweens::To([probe] { return probe->value; },
                         [probe, &sets](float v) {
                             ++sets;
                             probe->value = v;
                         },
                         1.0f, 1)
                  .SetTarget(probe)
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    // The same inside a sequence, whose other child plays on.
    float other = 0;
    int sequenced = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::To([probe] { return probe->value; }, [probe, &sequenced](float v) { ++sequenced; probe->value = v; }, 2.0f, 1)
                 .SetTarget(probe))
        .Join(Linear(other, 1, 1));
    Steps(2);
    Destroy(&o);
    Steps(1);  // the object lives to the end of this frame
    const int setsBefore = sets, sequencedBefore = sequenced;
    Steps(20);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(sequenced, sequencedBefore);
    EXPECT_EQ(completes + kills, 0);
    EXPECT_NEAR(other, 1, 1e-5);
}

TEST_F(TweenTest, YoyoAndIncrementalLoops) {
    float yoyo = 0, incremental = 0;
    int steps = 0;
    Linear(yoyo, 10, 1).SetLoops(3, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    Tween inc = Linear(incremental, 10, 1).SetLoops(3, LoopType::Incremental);
    Steps(15);
    EXPECT_NEAR(yoyo, 5, 1e-3);          // going back in the second loop
    EXPECT_NEAR(incremental, 15, 1e-3);  // the second loop starts at 10
    EXPECT_EQ(inc.CompletedLoops(), 1);
    Steps(10);
    EXPECT_NEAR(yoyo, 5, 1e-3);  // forward again
    EXPECT_NEAR(incremental, 25, 1e-3);
    Steps(5);
    EXPECT_NEAR(yoyo, 10, 1e-3);
    EXPECT_NEAR(incremental, 30, 1e-3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // Infinite restart loops wrap and never complete; completing one ends its current loop.
    float wrap = 0;
    Tween forever = Linear(wrap, 1, 1).SetLoops(-1);
    Steps(25);
    EXPECT_NEAR(wrap, 0.5f, 1e-3);
    forever.Complete();
    EXPECT_NEAR(wrap, 1, 1e-5);
    EXPECT_FALSE(forever.IsActive());
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenItEnds) {
    float value = 0;
    int starts = 0;
    Linear(value, 10, 1).SetDelay(0.5f).OnStart([&] { ++starts; });
    Steps(3);
    value = 4;  // changed during the delay: the tween starts from here
    Steps(2);
    EXPECT_EQ(starts, 1);
    Steps(5);
    EXPECT_NEAR(value, 7, 1e-3);
}

TEST_F(TweenTest, EasesRelativeAndFromTo) {
    Tweens::SetDefaultEase(Ease::InQuad);
    float none = 0, relative = 5, curve = 0;
    float virt = -1;
    Tweens::To([&] { return none; }, [&](float v) { none = v; }, 1.0f, 1).SetEase(Ease::None);
    Tweens::To([&] { return relative; }, [&](float v) { relative = v; }, 2.0f, 1).SetRelative().SetEase(Ease::Linear);
    Tweens::To([&] { return curve; }, [&](float v) { curve = v; }, 10.0f, 1).SetEase(Curve::Linear(0, 0, 2, 0.5f));
    Tweens::FromTo([&](float v) { virt = v; }, 100.0f, 200.0f, 1).SetEase(Ease::Linear);
    Tweens::SetDefaultEase(Ease::OutQuad);
    Steps(5);
    EXPECT_NEAR(none, 0.25f, 1e-4);
    EXPECT_NEAR(relative, 6, 1e-4);
    EXPECT_NEAR(curve, 2.5f, 1e-3);  // the curve's value at half its span (0.25), times the change
    EXPECT_NEAR(virt, 150, 1e-3);
}

TEST_F(TweenTest, RotationsShortestAndByEulerAngles) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    TransformTweens::Rotate(a.GetTransform(), {0, 270, 0}, 1).SetEase(Ease::Linear);
    TransformTweens::Rotate(b.GetTransform(), {0, 270, 0}, 1, RotateMode::Euler).SetEase(Ease::Linear);
    Steps(5);
    EXPECT_NEAR(a.GetTransform().EulerAngles().y, 315, 1e-2);  // -90 the short way
    EXPECT_NEAR(b.GetTransform().EulerAngles().y, 135, 1e-2);
    Steps(5);
    EXPECT_NEAR(a.GetTransform().EulerAngles().y, 270, 1e-2);
    EXPECT_NEAR(b.GetTransform().EulerAngles().y, 270, 1e-2);

    // A spinner: 30 degrees about z per second, relative, looping forever (incremental).
    for (RotateMode mode : {RotateMode::Shortest, RotateMode::Euler}) {
        GameObject& spinner = GameObject::Create("Spinner");
        spinner.GetTransform().SetLocalEulerAngles({0, 0, 10});
        TransformTweens::RotateLocal(spinner.GetTransform(), {0, 0, 30}, 1, mode)
            .SetRelative()
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental);
        Steps(25);
        EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().z, 10 + 75, 1e-2) << int(mode);
    }
}

TEST_F(TweenTest, SceneLoadKillsAllButKeptTweens) {
    float dropped = 0, kept = 0, fresh = 0;
    int killed = 0;
    SceneManager::Register("Next", [&](Scene&) { Linear(fresh, 1, 1); });
    Linear(dropped, 1, 1).OnKill([&] { ++killed; });
    Linear(kept, 1, 1).SetKeepOnSceneLoad();
    Steps(2);
    SceneManager::LoadScene("Next");
    Steps(8);
    EXPECT_NEAR(dropped, 0.2f, 1e-4);
    EXPECT_EQ(killed, 0);  // dropped silently: its callbacks may point into the old scene
    EXPECT_NEAR(kept, 1, 1e-4);
    EXPECT_NEAR(fresh, 0.8f, 1e-4);  // made while the new scene was built
}

TEST_F(TweenTest, TimeScaleTweenAndNewTweensWaitForTheNextFrame) {
    Tweens::TimeScale(0, 1).SetEase(Ease::Linear).SetUnscaled();
    Steps(5);
    EXPECT_NEAR(Time::TimeScale(), 0.5f, 1e-4);
    Steps(5);
    EXPECT_EQ(Time::TimeScale(), 0);

    struct Starter : Component {
        float value = 0;
        void Update() override {
            if (Time::FrameCount() == 12)
                Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1).SetEase(Ease::Linear).SetUnscaled();
        }
    };
    Starter& s = GameObject::Create("S").AddComponent<Starter>();
    Steps(2);  // frame 12 makes it; it first plays in frame 13
    EXPECT_EQ(s.value, 0);
    Steps(1);
    EXPECT_NEAR(s.value, 0.1f, 1e-5);
}

TEST_F(TweenTest, TransformShapes) {
    Transform& t = GameObject::Create("T").GetTransform();
    // Jump: along the line, a hop's height at the middle of each hop, at the end when done.
    TransformTweens::Jump(t, {4, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
    Steps(2);  // a fifth of the way: 0.4 into the first hop
    EXPECT_NEAR(t.Position().x, 0.8f, 1e-4);
    EXPECT_NEAR(t.Position().y, 4 * 0.4f * 0.6f * 2, 1e-4);
    Steps(8);
    EXPECT_NEAR(glm::length(t.Position() - Vector3(4, 0, 0)), 0, 1e-4);

    // Shake and punch stay within their strength and end where they began.
    const Vector3 start = t.LocalPosition();
    TransformTweens::ShakePosition(t, 1, {0.5f, 0.5f, 0}, 20);
    float furthest = 0;
    for (int i = 0; i < 10; ++i) {
        Steps(1);
        furthest = std::max(furthest, glm::length(t.LocalPosition() - start));
        EXPECT_LE(std::abs(t.LocalPosition().z - start.z), 1e-5);
    }
    EXPECT_GT(furthest, 0.05f);
    EXPECT_LE(furthest, glm::length(Vector3(0.5f, 0.5f, 0)) + 1e-4f);
    EXPECT_NEAR(glm::length(t.LocalPosition() - start), 0, 1e-5);
    TransformTweens::PunchScale(t, {1, 1, 1}, 1, 4);
    Steps(1);
    EXPECT_GT(t.LocalScale().x, 1.3f);
    Steps(9);
    EXPECT_NEAR(t.LocalScale().x, 1, 1e-5);
}

// A shake along one axis with no randomness swings the full strength from side to side.
TEST_F(TweenTest, ShakeAlongOneAxis) {
    Transform& t = GameObject::Create("Button").GetTransform();
    TransformTweens::ShakePosition(t, 0.35f, {12, 0, 0}, 20, 0, false);
    float left = 0, right = 0;
    for (int i = 0; i < 35; ++i) {
        engine_.Step(0.01f);
        left = std::min(left, t.LocalPosition().x);
        right = std::max(right, t.LocalPosition().x);
        EXPECT_EQ(t.LocalPosition().y, 0);
    }
    EXPECT_NEAR(left, -12, 1.5f);
    EXPECT_NEAR(right, 12, 1.5f);
    EXPECT_NEAR(t.LocalPosition().x, 0, 1e-4);
}

TEST_F(TweenTest, PathAtConstantSpeedFacingAhead) {
    Transform& t = GameObject::Create("T").GetTransform();
    // A straight path through evenly spaced points, then a corner.
    TransformTweens::Path(t, {{1, 0, 0}, {2, 0, 0}, {2, 0, 2}}, 2, 0.05f);
    std::vector<Vector3> points{t.Position()};
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        points.push_back(t.Position());
    }
    EXPECT_NEAR(glm::length(points.back() - Vector3(2, 0, 2)), 0, 1e-3);
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_NEAR(glm::length(points[i] - points[i - 1]), glm::length(points[1] - points[0]), 0.03f) << "step " << i;
    // At the end it faces along the last leg, +z.
    EXPECT_NEAR(glm::dot(t.Forward(), Vector3(0, 0, 1)), 1, 0.05f);
}

// A throwing callback is logged and the frame goes on; a throwing setter drops its tween.
TEST_F(TweenTest, ErrorsInCallbacksAndSettersAreContained) {
    LogCapture capture;
    float value = 0;
    int kills = 0, setterCalls = 0;
    Linear(value, 1, 0.2f).OnComplete([] { throw std::runtime_error("complete broke"); }).OnKill([&] { ++kills; });
    Tweens::To([] { return 0.0f; }, [&](float) { ++setterCalls; throw std::runtime_error("setter broke"); }, 1.0f, 1);
    Steps(5);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(setterCalls, 1);
    EXPECT_TRUE(capture.Contains("complete broke", LogLevel::Error));
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, PauseRestartAndKeptAfterTheEnd) {
    float value = 0;
    int completes = 0;
    Tween t = Linear(value, 1, 0.5f).SetAutoKill(false).OnComplete([&] { ++completes; });
    Steps(2);
    t.Pause();
    Steps(5);
    EXPECT_NEAR(value, 0.4f, 1e-4);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Steps(5);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(completes, 1);
    t.Restart();
    EXPECT_EQ(value, 0);
    Steps(5);
    EXPECT_NEAR(value, 1, 1e-4);
    EXPECT_EQ(completes, 2);

    // Rewind shows the start and waits; kill by a number id.
    Tween looped = Linear(value, 2, 1).SetLoops(-1).SetDelay(0.3f).SetId(99655);
    Steps(6);
    looped.Rewind();
    EXPECT_NEAR(value, 1, 1e-4);
    Steps(3);
    EXPECT_NEAR(value, 1, 1e-4);
    looped.Play();
    Steps(5);  // the delay again, then 0.2 s
    EXPECT_NEAR(value, 1.2f, 1e-4);
    EXPECT_EQ(Tweens::KillById(99655), 1);
    EXPECT_EQ(Tweens::KillById("99655"), 0);
}

}  // namespace
}  // namespace engine
