/*
 * Steps animators through clips with timed events and compares the calls that reach the receiver
 * components. Two records carry the results: the global g_calls, which the fixture empties for
 * each test, and the arguments each EventRecorder keeps. In the table-driven test WithClip builds
 * a one-state animator with a recorder on the same object, and Deliveries then steps it and turns
 * the calls each frame added into text. WithClip has to come first, since an event at time 0 is
 * due in the very first step.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/core/Log.h"

namespace engine::testing {
namespace {

class AnimationEventTest : public AnimFixture {
protected:
    // One state playing a one-second clip with events at the given times.
    Animator& WithClip(bool loop, std::initializer_list<float> times) {
        Json clip = {{"length", 1}, {"loop", loop}, {"events", Json::array()}};
        int n = 0;
        // Functions are numbered in list order, not by time, so times {0, 1} give E0 at the start
        // and E1 at the end.
        for (float t : times) clip["events"].push_back({{"time", t}, {"function", "E" + std::to_string(n++)}});
        Json j = {{"layers", Json::array({{{"states", Json::array({{{"name", "S"}, {"clip", clip}}})}}})}};
        Animator& a = Make(j.dump());
        // The recorder keeps its default one-letter label, which Deliveries relies on when it cuts
        // the prefix off.
        recorder_ = &object_->AddComponent<EventRecorder>();
        return a;
    }
    // The events delivered by each of the next frames, as "E0 E1|E2|".
    std::string Deliveries(std::initializer_list<float> dts) {
        std::string out;
        for (float dt : dts) {
            // Remembering the old size lets each frame report only its own calls without clearing
            // the log.
            const std::size_t before = g_calls.size();
            Frames(1, dt);
            // Calls are stored as "R:E0"; substr(2) drops the "R:". A longer label would leave
            // part of itself in the text.
            for (std::size_t i = before; i < g_calls.size(); ++i)
                out += (i > before ? " " : "") + g_calls[i].substr(2);
            out += "|";
        }
        return out;
    }
    EventRecorder* recorder_ = nullptr;
};

TEST_F(AnimationEventTest, EventsArriveAtTheirClipTimesEachLoopAndAcrossLargeSteps) {
    struct Case {
        const char* what;
        bool loop;
        std::initializer_list<float> times;
        std::initializer_list<float> dts;
        const char* expect;
    };
    // A bar closes each frame, so an empty stretch between bars is a frame without events. For 3.5
    // s over a one-second loop, three full loops give E0 E1 each and the remaining half gives the
    // E0 at 3.25 s, seven in one step.
    const Case cases[] = {
        {"once each, the start and the end included", false, {0, 0.5f, 1}, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, "E0|E1||E2||"},
        {"every loop", true, {0.5f}, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, "|E0||||E0|"},
        {"a loop's start comes back with its end", true, {0, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, "E0|E1 E0||E1 E0|"},
        {"one step over several loops", true, {0.25f, 0.75f}, {3.5f}, "E0 E1 E0 E1 E0 E1 E0|"},
        {"one step past the end of a clip that does not loop", false, {0.25f, 0.75f}, {5}, "E0 E1|"},
        {"a step of no time at the start", false, {0}, {0, 0.25f}, "E0||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_calls.clear();
        WithClip(c.loop, c.times);
        EXPECT_EQ(Deliveries(c.dts), c.expect);
        // Removes this case's object and runs a step of no time, so its animator does not play
        // along in the next case.
        Destroy(object_);
        Frames(1, 0);
    }
}

TEST_F(AnimationEventTest, ReceiversGetTheArgumentsAndTheStateAndAFailingOneStopsNoOther) {
    Animator& a = Make(R"({
      "clips": [ {"name": "Walk", "length": 2, "loop": true,
                  "events": [ {"time": 0.5, "function": "Footstep", "string": "Left", "float": 0.75, "int": 3} ]} ],
      "layers": [ { "name": "Base", "states": [ {"name": "Walk", "clip": "Walk"} ] } ]
    })");
    // The throwing receiver is added first, so B shows that delivery goes on after the exception.
    // It records its call before it throws, which is why A is in the expected list too.
    auto& failing = object_->AddComponent<EventRecorder>();
    failing.label = "A";
    failing.throws = true;
    auto& second = object_->AddComponent<EventRecorder>();
    second.label = "B";
    auto& disabled = object_->AddComponent<EventRecorder>();
    disabled.label = "C";
    disabled.SetEnabled(false);
    // The child has an enabled receiver, yet D is missing from the expected calls: events stay on
    // the animator's own object.
    auto& child = GameObject::Create("Child", &object_->GetTransform()).AddComponent<EventRecorder>();
    child.label = "D";

    LogCapture log;
    Frames(3, 0.25f);  // 0.75 s: one footstep
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:Footstep", "B:Footstep"}));
    EXPECT_TRUE(log.Contains("receiver failed", LogLevel::Error));
    ASSERT_EQ(second.args.size(), 1u);
    const AnimationEventArgs& e = second.args[0];
    EXPECT_EQ(e.stringParameter, "Left");
    EXPECT_FLOAT_EQ(e.floatParameter, 0.75f);
    EXPECT_EQ(e.intParameter, 3);
    EXPECT_FLOAT_EQ(e.time, 0.5f);
    EXPECT_EQ(e.layer, 0);
    EXPECT_TRUE(e.state.IsName("Base.Walk"));
    EXPECT_FLOAT_EQ(e.state.normalizedTime, 0.25f);  // the event's own time, not the frame's
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.375f);
}

TEST_F(AnimationEventTest, ALayerOfNoWeightDeliversNothingAndAMissingReceiverIsReportedOnce) {
    Animator& a = Make(R"({
      "clips": [ {"name": "Tick", "length": 0.5, "loop": true, "events": [ {"time": 0.25, "function": "Tick"} ]} ],
      "layers": [ { "states": [ {"name": "Idle"} ] },
                  { "name": "Upper", "weight": 0, "states": [ {"name": "Tick", "clip": "Tick"} ] } ]
    })");
    LogCapture log;
    // Four frames make 1 s, two loops of the 0.5 s clip, so two ticks would be due if the layer
    // had weight.
    Frames(4, 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "no event was due";
    a.SetLayerWeight(1, 0.5f);
    Frames(4, 0.25f);
    // Two ticks were due with nobody to receive them, but the warning comes once.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("'Tick' has no receiver"));

    object_->AddComponent<EventRecorder>();
    Frames(4, 0.25f);
    EXPECT_EQ(g_calls.size(), 2u);
    a.SetLayerWeight(1, 0);
    Frames(4, 0.25f);
    EXPECT_EQ(g_calls.size(), 2u);
}

TEST_F(AnimationEventTest, AReceiverThatDisablesTheAnimatorStopsItThere) {
    WithClip(true, {0.25f, 0.5f});
    struct Ragdoll : Component, AnimationEventReceiver {
        void OnAnimationEvent(std::string_view function, const AnimationEventArgs&) override {
            if (function == "E0") GetComponent<Animator>()->SetEnabled(false);
        }
    };
    object_->AddComponent<Ragdoll>();
    Animator* a = object_->GetComponent<Animator>();
    // A single step of 1 s covers both events. E0 switches the animator off during delivery, and
    // E1, due in the same step, must then not arrive.
    Frames(1, 1);
    EXPECT_EQ(g_calls, std::vector<std::string>{"R:E0"});
    EXPECT_FALSE(a->Enabled());
}

}  // namespace
}  // namespace engine::testing
