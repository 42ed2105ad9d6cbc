#pragma once
// Shared by the animator tests: an engine on tests/data/anim, an object with an animator built
// from inline controller JSON, a recording event receiver and a recording state behaviour.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BehaviourRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldList.h"

namespace engine::testing {

// Every callback of every behaviour and receiver, as "label:Callback" lines.
inline std::vector<std::string> g_calls;

struct EventRecorder : Component, AnimationEventReceiver {
    std::string label = "R";
    std::vector<AnimationEventArgs> args;
    bool throws = false;
    void OnAnimationEvent(std::string_view function, const AnimationEventArgs& a) override {
        g_calls.push_back(label + ":" + std::string(function));
        args.push_back(a);
        if (throws) throw std::runtime_error("receiver failed");
    }
};

// "Tracer" in controllers: records its callbacks under its label.
struct Tracer : StateMachineBehaviour {
    std::string label;
    ENGINE_FIELDS(label)
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { g_calls.push_back(label + ":Enter"); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { g_calls.push_back(label + ":Update"); }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { g_calls.push_back(label + ":Exit"); }
    void OnStateMachineEnter(Animator&, int) override { g_calls.push_back(label + ":MachineEnter"); }
};

class AnimFixture : public ::testing::Test {
protected:
    AnimFixture() : engine_(Engine::Settings{std::filesystem::path(SLOWMO_TEST_DATA_DIR) / "anim"}) {
        RegisterAnimComponents();
        StateMachineBehaviour::Register<Tracer>("Tracer");
        g_calls.clear();
    }

    static std::shared_ptr<AnimatorController> Controller(std::string_view json) {
        return AnimatorController::FromJson(Json::parse(json), "test");
    }

    Animator& Make(std::string_view json) {
        GameObject& o = GameObject::Create("Hero");
        object_ = &o;
        Animator& a = o.AddComponent<Animator>();
        auto c = Controller(json);
        EXPECT_TRUE(c);
        a.SetController(c);
        return a;
    }

    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine_.Step(dt);
    }

    Engine engine_;
    GameObject* object_ = nullptr;
};

}  // namespace engine::testing
