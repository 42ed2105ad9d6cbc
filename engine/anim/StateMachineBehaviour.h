#pragma once
// Behaviours attached to the states (or to a whole layer) of an animator controller. A type
// registers once by the name controllers use, then a controller attaches it with its fields:
//
//     struct EntryRandomiser : StateMachineBehaviour {
//         int minimum = 1, maximum = 4;
//         ENGINE_FIELDS(minimum, maximum)
//         void OnStateMachineEnter(Animator& a, int) override { ... }
//     };
//     ENGINE_REGISTER_BEHAVIOUR(EntryRandomiser);
//
//     "behaviours": [ { "type": "EntryRandomiser", "maximum": 6 } ]
//
// Every animator gets its own copy of each behaviour, made when it binds the controller.
// Callback order for one state: OnStateEnter, then OnStateUpdate on each later frame the state
// plays (during a cross-fade too), then OnStateExit. OnStateMachineEnter reaches every behaviour
// of a layer (the layer's own and its states') when the layer enters through its default state:
// on the animator's first frame and after an exit transition; it precedes that OnStateEnter.
// A behaviour on a layer also receives the state callbacks of each of the layer's states.
// Registering (Register, ENGINE_REGISTER_BEHAVIOUR) is in BehaviourRegistry.h, with the JSON side.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/data/JsonFwd.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
public:
    StateMachineBehaviour() = default;
    StateMachineBehaviour(const StateMachineBehaviour&) = default;
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateMachineEnter(Animator& /*animator*/, int /*layer*/) {}

    // The name it was registered under.
    const std::string& TypeName() const;

    template <class T> static void Register(std::string_view name);  // in BehaviourRegistry.h

    // Internal (controller loading, animator binding).
    // Null (logged, naming `where`) for an unregistered type; a bad field keeps its default.
    static std::unique_ptr<StateMachineBehaviour> Create(const Json& entry, std::string_view where);
    std::unique_ptr<StateMachineBehaviour> Clone() const;

private:
    struct Type {
        std::string name;
        std::unique_ptr<StateMachineBehaviour> (*create)(const Json&, std::string* error);
        std::unique_ptr<StateMachineBehaviour> (*clone)(const StateMachineBehaviour&);
    };
    static void Add(Type type);

    const Type* type_ = nullptr;
};

}  // namespace engine
