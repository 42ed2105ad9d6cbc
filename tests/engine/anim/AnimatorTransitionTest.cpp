/*
 * Drives animators frame by frame and checks which state each layer is in and how far it has
 * played. Most tests build a controller from JSON, set parameters or call Play or CrossFade, step
 * the engine, and then read the state infos. Parameters are tested during a step, so a change
 * shows only after the next Frames call. Within a step the current state plays first and
 * transitions are tested afterwards, so a state entered through one stands at 0 at the end of that
 * frame. The expected times throughout this code depend on that order.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine::testing {
namespace {

class AnimatorTransitionTest : public AnimFixture {
protected:
    // Turns a state info back into a short name by trying the names these tests use. A state
    // missing from the list comes out as "?", so new states have to be added here. During a
    // cross-fade this is still the state being left.
    std::string Current(Animator& a, int layer = 0) {
        const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(layer);
        for (const char* name : {"Idle", "Run", "Jump", "Hurt", "Target"})
            if (info.IsName(name)) return name;
        return "?";
    }
};

// Idle and Run follow the bool; the trigger makes a short jump that returns to Run at its end.
constexpr const char* kMover = R"({
  "parameters": [ {"name": "Moving", "type": "bool"}, {"name": "Jump", "type": "trigger"} ],
  "layers": [ { "name": "Base", "states": [
    {"name": "Idle", "clip": {"length": 1, "loop": true},
     "transitions": [ {"to": "Run", "conditions": [ {"parameter": "Moving"} ]} ]},
    {"name": "Run", "clip": {"length": 1, "loop": true},
     "transitions": [ {"to": "Idle", "conditions": [ {"parameter": "Moving", "mode": "false"} ]},
                      {"to": "Jump", "conditions": [ {"parameter": "Jump"} ]} ]},
    {"name": "Jump", "clip": {"length": 0.5},
     "transitions": [ {"to": "Run", "hasExitTime": true, "exitTime": 1} ]}
  ] } ]
})";

TEST_F(AnimatorTransitionTest, BoolsAndTriggersMoveBetweenStatesAndExitTimeEndsAState) {
    Animator& a = Make(kMover);
    EXPECT_EQ(Current(a), "Idle");  // the default state, before the first frame too
    Frames(3, 0.25f);
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);

    a.SetBool("Moving", true);
    Frames(1, 0.25f);
    EXPECT_EQ(Current(a), "Run");
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Base.Run"));
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);  // plays from next frame

    // Set by hash here and read by name below: both ways have to reach the same parameter.
    a.SetTrigger(Animator::StringToHash("Jump"));
    Frames(1, 0.25f);
    EXPECT_EQ(Current(a), "Jump");
    EXPECT_FALSE(a.GetBool("Jump")) << "the transition consumes its trigger";
    // Jump was entered at 0 in the frame before. Its clip lasts 0.5 s, so this frame brings it to
    // 0.5 and the next to 1, the exit time, which returns it to Run without any condition.
    Frames(1, 0.25f);
    EXPECT_EQ(Current(a), "Jump");  // half way
    Frames(1, 0.25f);
    EXPECT_EQ(Current(a), "Run");  // the clip's end

    a.SetBool("Moving", false);
    Frames(1, 0.25f);
    EXPECT_EQ(Current(a), "Idle");
}

TEST_F(AnimatorTransitionTest, ATriggerWaitsForATransitionThatTestsItAndIsConsumedOnce) {
    Animator& a = Make(kMover);
    a.SetTrigger("Jump");  // Idle has no jump: it stays set
    Frames(4, 0.25f);
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_TRUE(a.GetBool("Jump"));

    a.SetBool("Moving", true);
    // The trigger is already set when Run is entered, yet the jump comes a frame later: a layer
    // takes one transition per frame here.
    Frames(1, 0.25f);
    EXPECT_EQ(Current(a), "Run");
    Frames(1, 0.25f);
    EXPECT_EQ(Current(a), "Jump");  // the waiting trigger
    Frames(2, 0.25f);
    EXPECT_EQ(Current(a), "Run");
    // Two seconds in Run, long enough for a trigger that had not been consumed to start a second
    // jump.
    Frames(8, 0.25f);
    EXPECT_EQ(Current(a), "Run") << "one trigger, one jump";

    // Set and reset with no frame in between, so no transition gets to see it.
    a.SetTrigger("Jump");
    a.ResetTrigger("Jump");
    Frames(2, 0.25f);
    EXPECT_EQ(Current(a), "Run");
}

TEST_F(AnimatorTransitionTest, AnyStateTransitionsLeaveEveryStateAndMayRefuseToRestartTheirTarget) {
    for (bool toSelf : {false, true}) {
        SCOPED_TRACE(toSelf ? "can transition to self" : "cannot transition to self");
        // Extends the shared controller with a trigger, a 4 s state and an any-state transition to
        // it, leaving kMover itself unchanged.
        Json j = Json::parse(kMover);
        j["parameters"].push_back({{"name", "Hit"}, {"type", "trigger"}});
        j["layers"][0]["states"].push_back({{"name", "Hurt"}, {"clip", {{"length", 4}}}});
        j["layers"][0]["anyState"] = Json::array(
            {{{"to", "Hurt"}, {"canTransitionToSelf", toSelf}, {"conditions", Json::array({{{"parameter", "Hit"}}})}}});
        Animator& a = Make(j.dump());
        a.SetBool("Moving", true);  // Run stays Run
        // Both the move from Idle to Run and the hit are possible in the next frame. Ending in
        // Hurt shows that any-state transitions are tried before the state's own.
        a.SetTrigger("Hit");
        Frames(1, 0.25f);
        EXPECT_EQ(Current(a), "Hurt");

        // Hurt has no transitions of its own, so Play is the way back to Run for a second hit from
        // a different state.
        a.Play("Run");
        Frames(2, 0.25f);
        EXPECT_EQ(Current(a), "Run");
        a.SetTrigger("Hit");
        Frames(1, 0.25f);
        EXPECT_EQ(Current(a), "Hurt");

        // Two frames take Hurt to 0.5 s, so a restart by the third can be told from playing on to
        // 0.75 s, which is 0.1875 of the clip.
        Frames(2, 0.25f);
        a.SetTrigger("Hit");
        Frames(1, 0.25f);
        EXPECT_EQ(Current(a), "Hurt");
        // Restarted: back at 0 after that frame; refused: 3 frames of a 4 s clip, and the trigger waits.
        EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, toSelf ? 0.0f : 0.1875f);
        // The trigger is consumed only when the transition is really taken.
        EXPECT_EQ(a.GetBool("Hit"), !toSelf);
        Destroy(object_);
        Frames(1, 0.25f);
    }
}

TEST_F(AnimatorTransitionTest, ExitTimeHoldsATransitionUntilItsPointInTheLoop) {
    struct Case {
        const char* what;
        bool loop;
        float exitTime;
        float dt;
        int boolFromFrame;  // the condition's bool is set before this frame (1 = from the start)
        int expectFrame;    // the frame after which the state has changed
    };
    // The clip is 1 s long, so exit times and seconds agree. With exit time 0.25 and the bool set
    // before frame 4, the point went by in frame 1; frame 4 ends at 1.0, and frame 5 reaches 1.25,
    // where the point comes round again. With 0.9 and steps of 0.625, frame 2 goes from 0.625 to
    // 1.25 and so passes the point although it ends at 0.25 of the next loop. An exit time of 1.5
    // is first reached at 1.5 s, in frame 3.
    const Case cases[] = {
        {"non-looping, no wait", false, 0.75f, 0.25f, 1, 3},
        {"looping, condition from the start", true, 0.5f, 0.25f, 1, 2},
        {"looping, condition set before the point", true, 0.75f, 0.25f, 2, 3},
        {"looping, condition set after the point waits for it to come back", true, 0.25f, 0.25f, 4, 5},
        {"a step that jumps past the point", true, 0.5f, 0.375f, 1, 2},
        {"a step that crosses the point and the loop's end", true, 0.9f, 0.625f, 1, 2},
        {"an exit time after the first loop", true, 1.5f, 0.5f, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json j = Json::parse(R"({
          "parameters": [ {"name": "Go", "type": "bool"} ],
          "layers": [ { "states": [ {"name": "Idle"}, {"name": "Target"} ] } ]
        })");
        Json& idle = j["layers"][0]["states"][0];
        idle["clip"] = {{"length", 1}, {"loop", c.loop}};
        idle["transitions"] = Json::array({{{"to", "Target"}, {"hasExitTime", true}, {"exitTime", c.exitTime},
                                            {"conditions", Json::array({{{"parameter", "Go"}}})}}});
        Animator& a = Make(j.dump());
        // Stays 0 if the target is not reached within eight frames, which matches no row and so
        // fails the check.
        int changedAt = 0;
        for (int frame = 1; frame <= 8 && !changedAt; ++frame) {
            // Set before the step, so the frame with this number already sees the bool.
            if (frame == c.boolFromFrame) a.SetBool("Go", true);
            Frames(1, c.dt);
            if (Current(a) == "Target") changedAt = frame;
        }
        EXPECT_EQ(changedAt, c.expectFrame);
        Destroy(object_);
        Frames(1, 0);
    }
}

TEST_F(AnimatorTransitionTest, ConditionsCompareFloatsIntsAndBools) {
    struct Case {
        const char* type;
        const char* mode;
        float threshold;
        float value;
        bool fires;
    };
    // Each mode has a row that fires and one that does not. For greater and less the second value
    // equals the threshold, which pins both as strict comparisons.
    const Case cases[] = {
        {"float", "greater", 0.5f, 0.6f, true},  {"float", "greater", 0.5f, 0.5f, false},
        {"float", "less", 0.5f, 0.4f, true},     {"float", "less", 0.5f, 0.5f, false},
        {"int", "equals", 3, 3, true},           {"int", "equals", 3, 2, false},
        {"int", "notEqual", 3, 2, true},         {"int", "notEqual", 3, 3, false},
        {"int", "greater", 3, 4, true},          {"int", "greater", 3, 3, false},
        {"int", "less", 3, 2, true},             {"int", "less", 3, 3, false},
        {"bool", "false", 0, 0, true},           {"bool", "false", 0, 1, false},
        {"bool", "true", 0, 1, true},            {"bool", "true", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.mode + " " + std::to_string(c.threshold) + " at " + std::to_string(c.value));
        Json j = Json::parse(R"({"layers": [ { "states": [ {"name": "Idle"}, {"name": "Target"} ] } ]})");
        j["parameters"] = Json::array({{{"name", "P"}, {"type", c.type}}});
        // Without an exit time the condition alone decides, so a single short frame is enough to
        // see whether it fires.
        j["layers"][0]["states"][0]["transitions"] = Json::array(
            {{{"to", "Target"}, {"conditions", Json::array({{{"parameter", "P"}, {"mode", c.mode}, {"threshold", c.threshold}}})}}});
        Animator& a = Make(j.dump());
        // The setter has to fit the declared type, because a mismatch is ignored with a warning
        // and the row would then test the default value.
        if (std::string(c.type) == "float") a.SetFloat("P", c.value);
        else if (std::string(c.type) == "int") a.SetInteger("P", int(c.value));
        else a.SetBool("P", c.value != 0);
        Frames(1, 0.1f);
        EXPECT_EQ(Current(a) == "Target", c.fires);
        Destroy(object_);
        Frames(1, 0);
    }
}

TEST_F(AnimatorTransitionTest, ACrossFadePlaysBothStatesForItsDurationInSeconds) {
    Json j = Json::parse(kMover);
    j["layers"][0]["states"][0]["transitions"][0]["duration"] = 0.5;
    Animator& a = Make(j.dump());
    a.SetBool("Moving", true);
    // Idle plays to 0.25 and the fade begins with Run at 0. Until it ends, Idle stays the current
    // state and Run is the next one.
    Frames(1, 0.25f);
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Run"));

    Frames(1, 0.25f);
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(a.GetNextAnimatorStateInfo(0).normalizedTime, 0.25f);
    // The second frame since the fade began completes its 0.5 s. Run becomes current and keeps the
    // 0.5 it has already played instead of starting again.
    Frames(1, 0.25f);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_EQ(Current(a), "Run");
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // With no fade running there is no next state, which shows as a name hash of 0.
    EXPECT_EQ(a.GetNextAnimatorStateInfo(0).nameHash, 0);
}

TEST_F(AnimatorTransitionTest, PlayAndCrossFadeSwitchStatesFromTheNextFrame) {
    Animator& a = Make(R"({"layers": [ { "name": "Base", "states": [
      {"name": "Idle", "clip": {"length": 1, "loop": true}}, {"name": "Run", "clip": {"length": 1, "loop": true}} ] } ]})");
    Frames(2, 0.25f);
    // The last argument is a normalised start time. Unlike a transition, Play is applied before
    // the state plays, so the next frame goes from 0.5 to 0.75.
    a.Play("Run", 0, 0.5f);
    EXPECT_EQ(Current(a), "Idle");
    Frames(1, 0.25f);
    EXPECT_EQ(Current(a), "Run");
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);

    a.Play("Run");  // already playing: keeps its time
    Frames(1, 0.25f);
    // Time goes from 0.75 to 1.0 and is not wrapped back to 0, although the clip loops.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    // Giving a time, even 0, restarts a state that is already playing. The full path's hash and
    // layer -1 find it as well as the short name does.
    a.Play(Animator::StringToHash("Base.Run"), -1, 0);  // restarts
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);

    a.CrossFade("Idle", 0.5f);
    Frames(1, 0.25f);
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Idle"));
    // The 0.5 s fade was still running after one frame and has to be over after three, 0.75 s in
    // all.
    Frames(2, 0.25f);
    EXPECT_EQ(Current(a), "Idle");

    // The capture starts before Play, so the error is seen whether it is logged by the call or by
    // the following frame.
    LogCapture log;
    a.Play("Fly");
    Frames(1, 0.25f);
    EXPECT_TRUE(log.Contains("no state 'Fly'", LogLevel::Error));
    EXPECT_EQ(Current(a), "Idle");
}

TEST_F(AnimatorTransitionTest, PlaybackFollowsTheSpeedsAndTheChosenClock) {
    Animator& a = Make(R"({
      "parameters": [ {"name": "Pace", "type": "float", "default": 1} ],
      "layers": [ { "states": [ {"name": "Run", "clip": {"length": 2, "loop": true}, "speed": 2, "speedParameter": "Pace"} ] } ]
    })");
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);  // 0.25 s x 2 over 2 s
    a.speed = 0.5f;
    a.SetFloat("Pace", 3);
    Frames(1, 0.25f);
    // The three speeds multiply: 0.5 for the animator, 2 for the state and 3 from Pace make 3. A
    // frame of 0.25 s thus plays 0.75 s of a 2 s clip, adding 0.375 to the earlier 0.25.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.625f);
    // The multiplier is the parameter's share alone, without the state's own speed of 2.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).speedMultiplier, 3);

    a.speed = 1;
    a.SetFloat("Pace", 1);
    Time::SetTimeScale(0.5f);
    Frames(1, 0.25f);
    // Half the time scale leaves 0.125 s, doubled by the state to 0.25 s, which is 0.125 of the
    // clip.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    Time::SetTimeScale(0);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    a.updateMode = AnimatorUpdateMode::UnscaledTime;
    Frames(1, 0.25f);
    // The scale is still 0, but on unscaled time the full 0.25 s counts and adds 0.25.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    // The scale is set through a static call and not on this animator, so it is put back before
    // the test ends.
    Time::SetTimeScale(1);
}

TEST_F(AnimatorTransitionTest, ADisabledAnimatorStandsStillAndStartsOverWhenEnabled) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keeping its state" : "starting over");
        Animator& a = Make(kMover);
        a.keepStateOnDisable = keep;
        a.SetBool("Moving", true);
        // The first frame enters Run at 0 and the other two play it to 0.5, the value that must
        // survive the disabled frames.
        Frames(3, 0.25f);
        a.SetEnabled(false);
        Frames(4, 0.25f);
        EXPECT_EQ(Current(a), "Run");
        EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

        // No frame runs before the checks, so starting over happens inside the call. While
        // disabled the animator still reported Run, so the reset belongs to enabling, and it
        // clears the parameters along with the state.
        a.SetEnabled(true);
        EXPECT_EQ(Current(a), keep ? "Run" : "Idle");
        EXPECT_EQ(a.GetBool("Moving"), keep);
        Destroy(object_);
        Frames(1, 0);
    }
}

TEST_F(AnimatorTransitionTest, LayersHaveWeightsAndStatesOfTheirOwn) {
    Animator& a = Make(R"({
      "parameters": [ {"name": "Aim", "type": "trigger"} ],
      "layers": [ { "name": "Base", "states": [ {"name": "Run"} ] },
                  { "name": "Aiming", "weight": 0, "states": [ {"name": "Idle"},
                      {"name": "Target", "clip": {"length": 0.5}} ], "defaultState": "Idle",
                    "anyState": [ {"to": "Target", "conditions": [ {"parameter": "Aim"} ]} ] } ]
    })");
    ASSERT_EQ(a.LayerCount(), 2);
    EXPECT_EQ(a.GetLayerIndex("Aiming"), 1);
    EXPECT_EQ(a.GetLayerName(1), "Aiming");
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0);
    a.SetLayerWeight(1, 1.5f);
    // Weights are limited to 1, so 1.5 is stored as 1.
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 1);
    a.SetTrigger("Aim");
    // The any-state transition belongs to the second layer and must move only that one. Run has no
    // transitions and stays.
    Frames(1, 0.25f);
    EXPECT_EQ(Current(a, 0), "Run");
    EXPECT_EQ(Current(a, 1), "Target");
    // States are looked up within one layer, so Target exists on layer 1, here by its full path,
    // and not on layer 0.
    EXPECT_TRUE(a.HasState(1, Animator::StringToHash("Aiming.Target")));
    EXPECT_FALSE(a.HasState(0, Animator::StringToHash("Target")));
}

TEST_F(AnimatorTransitionTest, UnknownParametersAreIgnoredWithOneWarning) {
    Animator& a = Make(kMover);
    LogCapture log;
    for (int i = 0; i < 3; ++i) a.SetFloat("Speed", 2);
    a.SetFloat("Moving", 1);  // a bool
    EXPECT_EQ(a.GetFloat("Speed"), 0);
    // Three calls for the missing Speed give one warning, and the float written to a bool gives
    // the other. Reading Speed just before returned 0 without adding a third.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("no parameter 'Speed'"));
    EXPECT_TRUE(log.Contains("'Moving' is a bool"));
    EXPECT_FALSE(a.GetBool("Moving"));

    // An animator that was never given a controller must put up with a trigger and a frame, and
    // has no layers.
    Animator& bare = GameObject::Create("Bare").AddComponent<Animator>();
    bare.SetTrigger("Jump");
    Frames(1, 0.25f);
    EXPECT_EQ(bare.LayerCount(), 0);
}

}  // namespace
}  // namespace engine::testing
