#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/time/TweenFixture.h"
#include "engine/time/Tweens.h"

namespace engine {
namespace {

using SequenceTest = TweenFixture;

// Append, Join, Insert, intervals and callbacks, each placed where the timeline says.
TEST_F(SequenceTest, PlacesTweensIntervalsAndCallbacks) {
    float a = 0, b = 0, c = 0, d = 0;
    std::vector<std::string> log;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(a, 1, 1))                // 0.5 .. 1.5 once the prepended interval is in
        .Append(Linear(b, 1, 1))             // 1.5 .. 2.5
        .Join(Linear(c, 1, 0.5f))            // 1.5 .. 2.0, with b
        .Insert(0.2f, Linear(d, 1, 0.4f))    // 0.7 .. 1.1
        .AppendInterval(0.5f)                // to 3.0
        .AppendCallback([&] { log.push_back("end"); })
        .InsertCallback(1, [&] { log.push_back("at 1"); })  // 1.5
        .PrependInterval(0.5f);
    s.OnComplete([&] { log.push_back("complete"); });
    EXPECT_NEAR(s.Duration(), 3, 1e-5);
    Steps(3);  // 0.3
    EXPECT_EQ(a, 0);
    Steps(6);  // 0.9
    EXPECT_NEAR(a, 0.4f, 1e-4);
    EXPECT_NEAR(d, 0.5f, 1e-4);
    Steps(5);  // 1.4
    EXPECT_NEAR(a, 0.9f, 1e-4);
    EXPECT_EQ(d, 1);
    EXPECT_TRUE(log.empty());
    Steps(2);  // 1.6
    EXPECT_EQ(a, 1);
    EXPECT_NEAR(b, 0.1f, 1e-4);
    EXPECT_NEAR(c, 0.2f, 1e-4);
    EXPECT_EQ(log, std::vector<std::string>{"at 1"});
    Steps(9);  // 2.5
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(log.size(), 1u);  // the trailing interval
    Steps(5);  // 3.0
    EXPECT_EQ(log, (std::vector<std::string>{"at 1", "end", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

// A sequence's delay is a leading interval: each loop waits for it again, and children are
// back at their start while it does.
TEST_F(SequenceTest, LoopingLeadingDelay) {
    float a = 0;
    int starts = 0, steps = 0;
    Sequence s = Tweens::NewSequence();
    s.InsertCallback(0, [&] { ++starts; }).Append(Linear(a, 1, 1));
    s.SetDelay(0.5f).SetLoops(2).OnStepComplete([&] { ++steps; });
    EXPECT_NEAR(s.Duration(), 3, 1e-5);
    Steps(4);
    EXPECT_EQ(starts, 0);  // the callback at the content's start comes after the delay
    Steps(1);
    EXPECT_EQ(starts, 1);
    Steps(5);  // 1.0
    EXPECT_NEAR(a, 0.5f, 1e-4);
    Steps(7);  // 1.7: the second loop's delay, with the child back at its start
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(a, 0);
    Steps(3);  // 2.0
    EXPECT_EQ(starts, 2);
    Steps(5);  // 2.5
    EXPECT_NEAR(a, 0.5f, 1e-4);
    Steps(5);
    EXPECT_NEAR(a, 1, 1e-5);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(s.IsActive());
}

// A child with yoyo loops of its own inside a forever-looping sequence with a leading delay and a
// trailing wait; rewinding it shows the start again.
TEST_F(SequenceTest, NestedLoopsInALoopingSequence) {
    float v = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(v, 1, 0.25f).SetLoops(4, LoopType::Yoyo)).AppendInterval(2);
    s.SetDelay(0.25f).SetLoops(-1);
    EXPECT_NEAR(s.Duration(false), 3.25f, 1e-5);
    // Frames of 0.125 s: the delay, out, back, out, back, done and waiting, then the next loop.
    const struct {
        int frame;
        float value;
    } samples[] = {{1, 0}, {3, 0.5f}, {5, 0.5f}, {6, 0}, {8, 1}, {9, 0.5f}, {15, 0}, {24, 0}, {29, 0.5f}};
    int frame = 0;
    for (const auto& sample : samples) {
        Steps(sample.frame - frame, 0.125f);
        frame = sample.frame;
        EXPECT_NEAR(v, sample.value, 1e-4) << "at " << frame * 0.125f << " s";
    }
    s.Rewind();
    EXPECT_EQ(v, 0);
    s.Kill();
    EXPECT_EQ(v, 0);
}

TEST_F(SequenceTest, YoyoTimeScaleAndNesting) {
    float a = 0, b = 0;
    std::vector<std::string> log;
    Sequence inner = Tweens::NewSequence();
    inner.Append(Linear(b, 1, 1));
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(a, 1, 1)).AppendCallback([&] { log.push_back("mid"); }).Append(inner);
    s.SetLoops(2, LoopType::Yoyo).SetTimeScale(2);
    Steps(5);  // 1 s of the sequence
    EXPECT_NEAR(a, 1, 1e-5);
    EXPECT_EQ(log.size(), 1u);
    Steps(5);  // 2: the end of the first loop
    EXPECT_NEAR(b, 1, 1e-5);
    Steps(3);  // 1.4 on the way back
    EXPECT_NEAR(b, 0.4f, 1e-4);
    EXPECT_NEAR(a, 1, 1e-5);
    Steps(4);  // 0.6 back
    EXPECT_EQ(b, 0);
    EXPECT_NEAR(a, 0.6f, 1e-4);
    EXPECT_EQ(log.size(), 2u);  // crossed again going back
    Steps(3);
    EXPECT_NEAR(a, 0, 1e-5);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ChildrenCannotBeAddedTwiceOrLate) {
    float a = 0, b = 0;
    Tween t = Linear(a, 1, 1);
    Sequence s1 = Tweens::NewSequence();
    Sequence s2 = Tweens::NewSequence();
    s1.Append(t);
    s2.Append(t);  // logged, ignored
    EXPECT_NEAR(s2.Duration(), 0, 1e-6);
    t.Kill();      // nested tweens are the sequence's to end
    EXPECT_TRUE(t.IsActive());
    Steps(1);
    s1.Append(Linear(b, 1, 1));  // started: logged, b plays on its own
    EXPECT_NEAR(s1.Duration(), 1, 1e-6);
    Steps(5);
    EXPECT_NEAR(b, 0.5f, 1e-4);
    s1.Kill();
    EXPECT_FALSE(t.IsActive());
}

// Killing with completion jumps through the remaining timeline without its interval callbacks.
TEST_F(SequenceTest, KillWithCompletion) {
    float a = 0, b = 0;
    int callbacks = 0, completes = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(a, 1, 1)).AppendCallback([&] { ++callbacks; }).Append(Linear(b, 2, 1));
    s.OnComplete([&] { ++completes; });
    Steps(3);
    EXPECT_EQ(Tweens::KillAll(true), 1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(completes, 1);
}

}  // namespace
}  // namespace engine
