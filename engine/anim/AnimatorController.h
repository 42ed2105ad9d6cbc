#pragma once
// An animator controller: the parameters, clips and layered state machines an Animator plays.
// Loaded as an asset, Resources::Load<AnimatorController>("Animators/Hero") from a JSON file:
//
//   {
//     "parameters": [ {"name": "Run", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1},
//                     {"name": "Armed", "type": "bool"}, {"name": "Weapon", "type": "int", "default": 0} ],
//     "clips": [ {"name": "Run", "length": 0.8, "loop": true,
//                 "events": [ {"time": 0.2, "function": "Footstep", "string": "L", "float": 1, "int": 0} ]} ],
//     "layers": [ {
//       "name": "Base", "weight": 1, "defaultState": "Idle",
//       "behaviours": [ {"type": "EntryRandomiser", "maximum": 6} ],
//       "states": [
//         {"name": "Idle", "clip": {"length": 1, "loop": true}, "tag": "Calm",
//          "transitions": [ {"to": "Run", "conditions": [ {"parameter": "Run"} ], "duration": 0.1} ]},
//         {"name": "Run", "clip": "Run", "speed": 1.2, "speedParameter": "Speed",
//          "behaviours": [ {"type": "Footsteps"} ],
//          "transitions": [ {"exit": true, "hasExitTime": true, "exitTime": 0.9} ]} ],
//       "anyState": [ {"to": "Idle", "conditions": [ {"parameter": "Armed", "mode": "false"} ]} ]
//     } ]
//   }
//
// Parameters: "trigger", "bool", "float" or "int", with an optional "default".
// Clips: "length" in seconds (> 0), "loop", "events" at clip times in seconds. A state's "clip" is
// the name of a clip in "clips" or a clip written in place; a state without one plays an empty
// one-second clip that does not loop. "speed" multiplies the state's playback rate, and so does
// the float named by "speedParameter"; the result is never below 0 (there is no reverse play).
// Transitions: "to" a state of the same layer, or "exit": true (back through the layer's entry to
// its default state). Every condition must hold: "mode" is "true" (the default; for a trigger:
// set) or "false" for bools, "greater" or "less" than "threshold" for floats and ints, "equals" or
// "notEqual" for ints. "hasExitTime" (false) holds the transition until the state's normalized
// time reaches "exitTime" (1); below 1 on a looping state that point comes back every loop.
// "duration" is the cross-fade in seconds (0), "offset" the normalized time the next state starts
// at (0). Any-state transitions ("anyState") are tried before the state's own, each list in order;
// "canTransitionToSelf" (true) lets an any-state transition restart the state it would leave.
// A layer's "weight" defaults to 1 and "defaultState" to its first state.
//
// Bad content is logged naming the file and the element, and left out (a transition with a bad
// condition, a behaviour of an unknown type) or given a default (a bad length); a file that is
// not JSON or has no layers loads as nothing.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/data/JsonFwd.h"

namespace engine {

class AnimatorController {
public:
    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<AnimatorController> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
    // From JSON in memory; `path` names it in messages.
    static std::shared_ptr<AnimatorController> FromJson(const Json& json, std::string_view path);

    enum class ParameterType { Float, Int, Bool, Trigger };
    struct Parameter {
        std::string name;
        int hash = 0;
        ParameterType type = ParameterType::Float;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;
    };

    struct Event {
        float time = 0;  // seconds into the clip
        std::string function;
        std::string stringParameter;
        float floatParameter = 0;
        int intParameter = 0;
    };
    struct Clip {
        std::string name;
        float length = 1;
        bool loop = false;
        std::vector<Event> events;  // sorted by time
    };

    enum class ConditionMode { True, False, Greater, Less, Equals, NotEqual };
    struct Condition {
        int parameter = 0;  // index into Parameters()
        ConditionMode mode = ConditionMode::True;
        float threshold = 0;
    };
    struct Transition {
        int to = 0;  // state index in the layer; the default state for an exit
        bool exit = false;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        float duration = 0;  // seconds
        float offset = 0;    // normalized
        bool canTransitionToSelf = true;
    };
    struct State {
        std::string name;
        int nameHash = 0, fullPathHash = 0, tagHash = 0;
        Clip clip;
        float speed = 1;
        int speedParameter = -1;  // index into Parameters(), -1 for none
        std::vector<Transition> transitions;
        std::vector<std::shared_ptr<const StateMachineBehaviour>> behaviours;  // prototypes
    };
    struct Layer {
        std::string name;
        float weight = 1;
        int defaultState = 0;
        std::vector<State> states;  // may be empty: the layer then plays nothing
        std::vector<Transition> anyState;
        std::vector<std::shared_ptr<const StateMachineBehaviour>> behaviours;  // prototypes
    };

    const std::string& Path() const { return path_; }
    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<Layer>& Layers() const { return layers_; }

    // -1 when absent.
    int FindParameter(int hash) const;
    int FindLayer(std::string_view name) const;
    // By the hash of the state's name or of its "Layer.State" path.
    int FindState(int layer, int hash) const;

private:
    class Reader;
    std::string path_;
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
    std::unordered_map<int, int> parameterIndex_;
};

}  // namespace engine
