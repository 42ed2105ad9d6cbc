/*
 * Checks how controllers come into being: through a template whose animator refers to a controller
 * asset, from inline JSON with one mistake each, and from an asset that cannot be parsed. Mistakes
 * are looked up in a LogCapture, which has to exist before the load so that it sees the messages.
 * Where a controller still results, it is put on a probe animator and played, to show that the
 * rest of it works without the rejected part.
 */
#include "engine/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"

namespace engine::testing {
namespace {

class AnimatorControllerTest : public AnimFixture {};

TEST_F(AnimatorControllerTest, ATemplateAnimatorPlaysItsControllerAsset) {
    auto prefab = Resources::Load<Template>("Prefabs/Runner");
    ASSERT_TRUE(prefab);
    GameObject* runner = Instantiate(prefab);
    Animator* a = runner->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    // The second Load has to compare equal to the animator's controller, so both must refer to the
    // same loaded asset.
    EXPECT_EQ(a->controller, Resources::Load<AnimatorController>("Animators/Runner"));
    EXPECT_EQ(a->speed, 2);
    // Added before the first frame, so no footstep can pass unrecorded.
    auto& steps = runner->AddComponent<EventRecorder>();

    a->SetBool("Moving", true);
    // This frame only takes the transition. Run starts at 0 and begins to play in the next one.
    Frames(1, 0.25f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    Frames(2, 0.25f);  // 1 s of a 0.5 s loop at double speed: two footsteps
    ASSERT_EQ(steps.args.size(), 2u);
    EXPECT_EQ(steps.args[1].stringParameter, "Left");
}

TEST_F(AnimatorControllerTest, BadContentIsReportedAndLeftOut) {
    struct Case {
        const char* what;
        const char* json;  // the controller
        const char* logged;
        bool loads;
    };
    // Only a wrong root or a lack of layers makes the whole load fail. In the other rows the
    // faulty part is reported and dropped, and the controller still loads.
    const Case cases[] = {
        {"not an object", "[1]", "expected an object", false},
        {"no layers", R"({"layers": []})", "has no layers", false},
        {"a parameter of no known type", R"({"parameters": [{"name": "P", "type": "vector"}],
            "layers": [{"states": [{"name": "S"}]}]})", "parameter 'P': \"type\" should be", true},
        {"a parameter twice", R"({"parameters": [{"name": "P", "type": "bool"}, {"name": "P", "type": "int"}],
            "layers": [{"states": [{"name": "S"}]}]})", "parameter 'P': is declared twice", true},
        {"a condition on an unknown parameter", R"({"layers": [{"name": "Base", "states": [
            {"name": "S", "transitions": [{"to": "S", "conditions": [{"parameter": "Nope"}]}]}]}]})",
         "layer 'Base', state 'S', transition 0, condition 0: no parameter 'Nope'", true},
        {"a mode that does not fit the parameter", R"({"parameters": [{"name": "F", "type": "float"}],
            "layers": [{"states": [{"name": "S", "transitions": [{"to": "S", "conditions": [{"parameter": "F", "mode": "equals"}]}]}]}]})",
         "mode 'equals' does not apply to parameter 'F'", true},
        {"a transition to nowhere", R"({"layers": [{"states": [{"name": "S", "transitions": [{"to": "T", "hasExitTime": true}]}]}]})",
         "no state 'T' to go to", true},
        {"a transition that would always fire", R"({"layers": [{"states": [{"name": "S", "transitions": [{"to": "S"}]}]}]})",
         "neither conditions nor an exit time", true},
        {"a clip of no length", R"({"layers": [{"states": [{"name": "S", "clip": {"length": 0}}]}]})",
         "\"length\" should be above 0", true},
        {"an unknown clip", R"({"layers": [{"states": [{"name": "S", "clip": "Walk"}]}]})", "no clip 'Walk'", true},
        {"an unknown default state", R"({"layers": [{"defaultState": "X", "states": [{"name": "S"}]}]})",
         "no default state 'X'", true},
        {"an unregistered behaviour", R"({"layers": [{"states": [{"name": "S", "behaviours": [{"type": "Nope"}]}]}]})",
         "no behaviour type 'Nope' is registered", true},
        {"a behaviour field of the wrong type", R"({"layers": [{"states": [{"name": "S", "behaviours": [{"type": "Tracer", "label": 3}]}]}]})",
         "behaviour 'Tracer': label: expected text", true},
        {"an event outside its clip", R"({"layers": [{"states": [{"name": "S", "clip": {"length": 1, "events": [{"time": 2, "function": "F"}]}}]}]})",
         "lies outside the clip", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A capture per case, so a message from an earlier row cannot satisfy this one.
        LogCapture log;
        auto controller = AnimatorController::FromJson(Json::parse(c.json), "Animators/Bad");
        EXPECT_EQ(bool(controller), c.loads);
        // Two separate checks: the message has to name the controller it came from, and it has to
        // say what was wrong and where.
        EXPECT_TRUE(log.Contains("AnimatorController 'Animators/Bad'", LogLevel::Error)) << log.Text();
        EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error)) << log.Text();
        if (!controller) continue;
        // What is left plays: one state, no transitions, behaviours or parameters of the bad kind.
        Animator& a = GameObject::Create("Probe").AddComponent<Animator>();
        a.SetController(controller);
        Frames(3, 0.25f);
        EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("S"));
        // A state without a clip counts as 1 long, so the rows whose clip was rejected give the
        // same length as those that never had one.
        EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 1);
        // A wrongly typed field costs only that field: the Tracer itself is still created. In the
        // other rows no behaviour may exist. The row is recognised by its description, so
        // rewording "wrong type" there would break this check.
        EXPECT_EQ(a.GetBehaviour<StateMachineBehaviour>() != nullptr, std::string(c.what).find("wrong type") != std::string::npos);
        // The probe goes before the next row makes its own, with a step of no time in between.
        Destroy(&a.GetGameObject());
        Frames(1, 0);
    }
}

TEST_F(AnimatorControllerTest, AFileThatIsNotJsonLoadsAsNothingAndSaysWhich) {
    LogCapture log;
    // FromJson takes JSON that is already parsed, so a syntax error has to be caught earlier,
    // during the load. The message still has to carry the same prefix with the asset's name.
    EXPECT_FALSE(Resources::Load<AnimatorController>("Animators/Broken"));
    EXPECT_TRUE(log.Contains("AnimatorController 'Animators/Broken'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("not valid JSON", LogLevel::Error));
}

}  // namespace
}  // namespace engine::testing
