/*
 * Checks when state behaviours are called and in what order, using Tracer behaviours that write to
 * the global g_calls. Each test steps an animator and compares what Take returns with the exact
 * list for those frames. Take also empties the log, so every comparison covers only the frames
 * since the last one. The order within a frame matters as much as the calls: a layer's behaviours
 * come before those of the state concerned.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/core/Log.h"
#include "engine/data/FieldList.h"

namespace engine::testing {
namespace {

class StateMachineBehaviourTest : public AnimFixture {
protected:
    std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
};

using Calls = std::vector<std::string>;

// A layer tracer L, and tracers A and B on the two states; A cross-fades to B, B leaves through
// the exit (back to A through the layer's entry).
constexpr const char* kTraced = R"({
  "parameters": [ {"name": "Go", "type": "trigger"} ],
  "layers": [ { "behaviours": [ {"type": "Tracer", "label": "L"} ], "states": [
    {"name": "A", "clip": {"length": 1, "loop": true}, "behaviours": [ {"type": "Tracer", "label": "A"} ],
     "transitions": [ {"to": "B", "duration": 0.5, "conditions": [ {"parameter": "Go"} ]} ]},
    {"name": "B", "clip": {"length": 1}, "behaviours": [ {"type": "Tracer", "label": "B"} ],
     "transitions": [ {"exit": true, "hasExitTime": true, "exitTime": 1} ]}
  ] } ]
})";

TEST_F(StateMachineBehaviourTest, CallbacksComeInOrderEnterUpdatesExit) {
    Animator& a = Make(kTraced);
    Frames(1, 0.25f);
    // Entering the machine reaches every tracer on the layer, B's included, although only A is
    // then entered. The frame that enters a state gives it no update.
    EXPECT_EQ(Take(), (Calls{"L:MachineEnter", "A:MachineEnter", "B:MachineEnter", "L:Enter", "A:Enter"}));
    Frames(2, 0.25f);
    EXPECT_EQ(Take(), (Calls{"L:Update", "A:Update", "L:Update", "A:Update"}));

    a.SetTrigger("Go");
    Frames(1, 0.25f);  // the cross-fade starts: B enters, A plays on
    EXPECT_EQ(Take(), (Calls{"L:Update", "A:Update", "L:Enter", "B:Enter"}));
    Frames(2, 0.25f);  // both play; after 0.5 s A leaves
    // The layer's tracer is called once for each state playing, so twice a frame during the fade.
    EXPECT_EQ(Take(), (Calls{"L:Update", "A:Update", "L:Update", "B:Update", "L:Update", "A:Update", "L:Update", "B:Update",
                             "L:Exit", "A:Exit"}));

    Frames(2, 0.25f);  // B reaches its end and leaves through the exit
    // The exit runs the machine's entry again in the same frame, so all tracers get MachineEnter a
    // second time before A is entered.
    EXPECT_EQ(Take(), (Calls{"L:Update", "B:Update", "L:Update", "B:Update", "L:Exit", "B:Exit", "L:MachineEnter",
                             "A:MachineEnter", "B:MachineEnter", "L:Enter", "A:Enter"}));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("A"));
}

TEST_F(StateMachineBehaviourTest, PlayLeavesTheCurrentStateAndEachAnimatorHasItsOwnBehaviours) {
    Animator& a = Make(kTraced);
    Animator& other = Make(kTraced);
    Frames(1, 0.25f);
    // Drops the first frame's calls of both animators, leaving only what Play causes.
    Take();
    a.Play("B");
    Frames(1, 0.25f);
    // `a` leaves A for B; `other` plays on in A.
    EXPECT_EQ(Take(), (Calls{"L:Exit", "A:Exit", "L:Enter", "B:Enter", "L:Update", "A:Update"}));

    auto* mine = a.GetBehaviour<Tracer>();
    ASSERT_NE(mine, nullptr);
    // The layer's behaviours are found before those of its states.
    EXPECT_EQ(mine->label, "L");
    EXPECT_NE(mine, other.GetBehaviour<Tracer>());
}

// Its default differs from the value in the controller below, so a result of 3 proves that the
// field was read from there.
struct Randomiser : StateMachineBehaviour {
    int value = 4;
    bool fail = false;
    ENGINE_FIELDS(value, fail)
    void OnStateMachineEnter(Animator& a, int) override { a.SetInteger("IdleIndex", value); }
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override {
        if (fail) throw std::runtime_error("behaviour failed");
    }
};

TEST_F(StateMachineBehaviourTest, ABehaviourSetsParametersAndAFailingOneIsLogged) {
    // Registered before Make, because a controller with an unknown behaviour type loads without
    // that behaviour.
    ENGINE_REGISTER_BEHAVIOUR(Randomiser);
    Animator& a = Make(R"({
      "parameters": [ {"name": "IdleIndex", "type": "int"} ],
      "layers": [ { "behaviours": [ {"type": "Randomiser", "value": 3, "fail": true} ],
                    "states": [ {"name": "Idle", "behaviours": [ {"type": "Tracer", "label": "I"} ]} ] } ]
    })");
    LogCapture log;
    Frames(2, 0.25f);
    EXPECT_EQ(a.GetInteger("IdleIndex"), 3);
    EXPECT_TRUE(log.Contains("behaviour failed", LogLevel::Error));
    // The throw comes from the layer's behaviour, which is called first. The state's tracer still
    // gets its Enter, and its Update in the next frame.
    EXPECT_EQ(Take(), (Calls{"I:MachineEnter", "I:Enter", "I:Update"}));
}

}  // namespace
}  // namespace engine::testing
