#pragma once
// The animator: plays an AnimatorController's layered state machines on its object. There is no
// skinning (bones are plain child transforms), so the model advances states and clip times,
// delivers animation events and runs state behaviours; nothing is posed.
//
// Each frame, in its Update (on scaled time, or unscaled with UnscaledTime), every layer in order:
//   1. enters through its default state on the first frame (OnStateMachineEnter, OnStateEnter),
//      or applies a Play or CrossFade asked for since the last frame;
//   2. advances its state (and the next state, during a cross-fade) by delta x speed x the state's
//      speed, delivering the animation events passed on the way, every loop of a looping clip;
//   3. calls OnStateUpdate on those states, unless entered in step 1 of this frame;
//   4. finishes a cross-fade whose duration has passed (OnStateExit of the old state), or, when
//      not cross-fading, takes the first transition whose conditions hold (any-state transitions
//      first): the triggers it tests are consumed, the next state gets OnStateEnter now and
//      starts playing next frame; the old state gets OnStateExit now (duration 0) or when the
//      cross-fade ends. At most one transition per layer per frame; none interrupts a cross-fade.
// Events of a layer whose weight is 0 are not delivered (the first layer's always are).
// A disabled animator does not advance. When it is enabled again it starts over from the
// controller's defaults (parameters, weights, default states), unless keepStateOnDisable is set.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

namespace engine {

enum class AnimatorUpdateMode : int { Normal = 0, UnscaledTime = 1 };

class Animator : public Component {
public:
    // Serialised (template fields of the same names; "updateMode" is 0 or 1).
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;  // multiplies every layer's playback and cross-fade time; never below 0
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable = false;
    ENGINE_FIELDS(controller, speed, updateMode, keepStateOnDisable)

    // Keeps Play's current time when the state is already playing, else starts it at 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    Animator(const Animator& other);  // the serialised fields only
    ~Animator() override;

    static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }

    // Binds a controller now (parameters and states start from its defaults). Assigning the
    // `controller` field directly takes effect at the next frame.
    void SetController(std::shared_ptr<AnimatorController> c);
    // Starts over from the controller's defaults.
    void Rebind();

    // Parameters by name or by StringToHash id. An unknown name, or one of another type, is
    // ignored (reads give 0 or false) with one warning per animator and name.
    void SetFloat(std::string_view name, float value) { SetValue(StringToHash(name), name, kFloat, Value{.f = value}); }
    void SetFloat(int id, float value) { SetValue(id, {}, kFloat, Value{.f = value}); }
    float GetFloat(std::string_view name) const { return GetValue(StringToHash(name), name, kFloat).f; }
    float GetFloat(int id) const { return GetValue(id, {}, kFloat).f; }
    void SetInteger(std::string_view name, int value) { SetValue(StringToHash(name), name, kInt, Value{.i = value}); }
    void SetInteger(int id, int value) { SetValue(id, {}, kInt, Value{.i = value}); }
    int GetInteger(std::string_view name) const { return GetValue(StringToHash(name), name, kInt).i; }
    int GetInteger(int id) const { return GetValue(id, {}, kInt).i; }
    void SetBool(std::string_view name, bool value) { SetValue(StringToHash(name), name, kBool, Value{.b = value}); }
    void SetBool(int id, bool value) { SetValue(id, {}, kBool, Value{.b = value}); }
    // Also reads whether a trigger is set.
    bool GetBool(std::string_view name) const { return GetValue(StringToHash(name), name, kBool | kTrigger).b; }
    bool GetBool(int id) const { return GetValue(id, {}, kBool | kTrigger).b; }
    // A trigger stays set until a transition that tests it is taken, or until reset.
    void SetTrigger(std::string_view name) { SetValue(StringToHash(name), name, kTrigger, Value{.b = true}); }
    void SetTrigger(int id) { SetValue(id, {}, kTrigger, Value{.b = true}); }
    void ResetTrigger(std::string_view name) { SetValue(StringToHash(name), name, kTrigger, Value{.b = false}); }
    void ResetTrigger(int id) { SetValue(id, {}, kTrigger, Value{.b = false}); }
    bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }
    bool HasParameter(int id) const;

    int LayerCount() const;
    int GetLayerIndex(std::string_view name) const;  // -1 when absent
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // clamped to 0..1

    // A layer with no state (or no controller) reports an empty info.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being cross-faded to; empty when not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateId) const;

    // Switches to a state at the next frame (layer -1: the first layer that has it), leaving the
    // current one (and a cross-fade) at once; normalizedTime kKeepTime keeps the time of a state
    // already playing. An unknown state is logged and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime) {
        Ask(StringToHash(stateName), stateName, layer, normalizedTime, -1, "Play");
    }
    void Play(int stateId, int layer = -1, float normalizedTime = kKeepTime) { Ask(stateId, {}, layer, normalizedTime, -1, "Play"); }
    // Cross-fades to a state over `seconds`, from the next frame; a cross-fade under way is
    // completed first.
    void CrossFade(std::string_view stateName, float seconds, int layer = -1, float normalizedTimeOffset = 0) {
        Ask(StringToHash(stateName), stateName, layer, normalizedTimeOffset, seconds, "CrossFade");
    }
    void CrossFade(int stateId, float seconds, int layer = -1, float normalizedTimeOffset = 0) {
        Ask(stateId, {}, layer, normalizedTimeOffset, seconds, "CrossFade");
    }

    // This animator's copy of the first behaviour of type T (a layer's, then its states').
    template <class T> T* GetBehaviour() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    // Parameter types a call accepts, as a mask.
    static constexpr int kFloat = 1, kInt = 2, kBool = 4, kTrigger = 8;

    struct Playing {
        int state = -1;
        double time = 0;        // normalized
        bool fresh = true;      // not advanced yet: an event at its start time is still due
        std::int64_t enteredFrame = -1;
    };
    struct Request {
        int state = 0;
        float normalizedTime = kKeepTime;
        float fade = -1;  // seconds; below 0 for Play
    };
    struct LayerRun {
        float weight = 1;
        bool entered = false;
        Playing current, next;
        bool fading = false;
        float fadeDuration = 0, fadeElapsed = 0;
        std::optional<Request> request;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;                   // the layer's
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> stateBehaviours;  // per state
    };
    enum class Call { Enter, Update, Exit };

    void Bind();
    void Sync() const;  // binds `controller` if it was assigned since
    int Find(int id, std::string_view name, int types, const char* what) const;
    void SetValue(int id, std::string_view name, int types, Value value);
    Value GetValue(int id, std::string_view name, int types) const;
    void Warn(std::uint64_t key, const std::string& message) const;
    const LayerRun* LayerAt(int layer, const char* what) const;
    void Ask(int stateId, std::string_view name, int layer, float time, float fade, const char* what);

    void StepLayer(int index, float dt);
    void Enter(int index, Playing& p, int state, double time);
    void Leave(int index, Playing& p);
    void Advance(int index, Playing& p, double delta);
    bool Holds(const AnimatorController::Transition& t, int layer, const Playing& p, double before) const;
    void Take(int index, const AnimatorController::Transition& t);
    void FinishFade(int index);
    void EnterMachine(int index);
    void Notify(int index, const Playing& p, Call call);
    void Deliver(const AnimatorController::Event& e, const AnimationEventArgs& args);
    AnimatorStateInfo Info(int layer, const Playing& p) const;
    float StateRate(const AnimatorController::State& s) const;

    std::shared_ptr<AnimatorController> bound_;
    std::vector<Value> values_;
    std::vector<LayerRun> layers_;
    std::int64_t frame_ = 0;     // frames this animator has run since binding
    bool updating_ = false;      // inside Update: a Rebind waits for its end
    bool rebindPending_ = false;
    bool stale_ = false;         // disabled since it last ran: start over when enabled
    mutable std::unordered_set<std::uint64_t> warned_;
};

template <class T> T* Animator::GetBehaviour() const {
    for (const LayerRun& l : layers_) {
        for (const auto& b : l.behaviours)
            if (T* t = dynamic_cast<T*>(b.get())) return t;
        for (const auto& list : l.stateBehaviours)
            for (const auto& b : list)
                if (T* t = dynamic_cast<T*>(b.get())) return t;
    }
    return nullptr;
}

}  // namespace engine
