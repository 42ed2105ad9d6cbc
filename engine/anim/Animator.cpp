/*
 * Plays a controller's state machine: Update moves each layer's state through its clip, delivers
 * the events it passes, calls the behaviours and then looks for a transition. Bind copies
 * parameter defaults, layer weights and behaviour clones into values_ and layers_, whose indexes
 * match the controller's, and Sync binds when the controller has changed. Ask just leaves a
 * request, which StepLayer picks up at its start. While updating_ is set a rebind waits until the
 * layers are done, because behaviours and event receivers may call back into the animator.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
using Controller = AnimatorController;
using Type = AnimatorController::ParameterType;

// Warning keys: one warning per animator and kind of trouble and id.
enum WarnKind : std::uint64_t { NoController = 1, NoParameter, WrongType, NoReceiver, BadLayer };
// The kind fills the upper 32 bits and the id the lower. Going through uint32 keeps a negative id
// from spilling into the kind: NoParameter with id -1 gives 0x2FFFFFFFF.
std::uint64_t Key(WarnKind kind, int id) { return (std::uint64_t(kind) << 32) | std::uint32_t(id); }

// One bit per type, so that Find can accept several types in one mask. The bits have to agree with
// kFloat, kInt and kBool, which are compared and passed as such masks.
int MaskOf(Type type) {
    switch (type) {
        case Type::Float: return 1;
        case Type::Int: return 2;
        case Type::Bool: return 4;
        case Type::Trigger: return 8;
    }
    return 0;
}

const char* NameOf(Type type) {
    switch (type) {
        case Type::Float: return "a float";
        case Type::Int: return "an int";
        case Type::Bool: return "a bool";
        case Type::Trigger: return "a trigger";
    }
    return "?";
}

std::string Named(int id, std::string_view name) {
    return name.empty() ? "with id " + std::to_string(id) : "'" + std::string(name) + "'";
}

// More loops than this in one frame deliver the events of the last ones only.
constexpr double kMaxLoopsPerFrame = 1000;
}  // namespace

// Copies the settings and none of the running state. The copy binds for itself on first use, with
// its own behaviour clones and parameter values.
Animator::Animator(const Animator& other)
    : Component(other),
      controller(other.controller),
      speed(other.speed),
      updateMode(other.updateMode),
      keepStateOnDisable(other.keepStateOnDisable) {}

Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    controller = std::move(c);
    // StepLayer holds references into layers_ and the bound controller. Binding in the middle of a
    // frame would leave them dangling, so Update does it after the last layer.
    if (updating_) rebindPending_ = true;
    else Bind();
}

void Animator::Rebind() {
    if (updating_) rebindPending_ = true;
    else Bind();
}

// Lets const getters work before Awake and after the controller field was assigned directly.
// During Update it does nothing, and the old binding serves until the frame is over.
void Animator::Sync() const {
    if (bound_ != controller && !updating_) const_cast<Animator*>(this)->Bind();
}

// Starts from scratch: parameters return to their defaults, and pending requests, fades and
// current states are dropped. The first step of each layer then enters it anew.
void Animator::Bind() {
    bound_ = controller;
    values_.clear();
    layers_.clear();
    frame_ = 0;
    stale_ = false;
    if (!bound_) return;
    for (const auto& p : bound_->Parameters()) values_.push_back(Value{p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const auto& def : bound_->Layers()) {
        LayerRun& l = layers_.emplace_back();
        l.weight = std::clamp(def.weight, 0.0f, 1.0f);
        if (!def.states.empty()) l.current.state = def.defaultState;
        // Behaviours may hold state of their own, so each animator runs clones and leaves the
        // controller's originals alone.
        for (const auto& b : def.behaviours) l.behaviours.push_back(b->Clone());
        for (const auto& s : def.states) {
            auto& list = l.stateBehaviours.emplace_back();
            for (const auto& b : s.behaviours) list.push_back(b->Clone());
        }
    }
}

void Animator::Awake() { Sync(); }

void Animator::OnEnable() {
    // A first enable has nothing stale to reset, since OnDisable sets the mark only when a
    // controller was bound.
    if (stale_ && !keepStateOnDisable) Rebind();
    stale_ = false;
}

void Animator::OnDisable() { stale_ = bound_ != nullptr; }

// ---- parameters ----

void Animator::Warn(std::uint64_t key, const std::string& message) const {
    // The key is remembered per animator and Bind does not clear it, so a call repeated each frame
    // logs once, even after a change of controller.
    if (warned_.insert(key).second) Log::Warning(Describe(), ": ", message);
}

// Returns an index valid for both values_ and the controller's parameters, or -1 after a warning
// when there is no controller, no such parameter or a type outside the mask.
int Animator::Find(int id, std::string_view name, int types, const char* what) const {
    Sync();
    if (!bound_) {
        Warn(Key(NoController, 0), std::string("has no controller; ") + what + " and the like are ignored");
        return -1;
    }
    const int index = bound_->FindParameter(id);
    if (index < 0) {
        Warn(Key(NoParameter, id), std::string(what) + ": controller '" + bound_->Path() + "' has no parameter " + Named(id, name));
        return -1;
    }
    const Type type = bound_->Parameters()[std::size_t(index)].type;
    if (!(MaskOf(type) & types)) {
        Warn(Key(WrongType, id), std::string(what) + ": parameter '" + bound_->Parameters()[std::size_t(index)].name + "' is " +
                                     NameOf(type) + "; ignored");
        return -1;
    }
    return index;
}

void Animator::SetValue(int id, std::string_view name, int types, Value value) {
    // The method name for warnings is worked out from the mask. What is neither float, int nor
    // bool is a trigger, and its value tells setting from resetting.
    const char* what = types == kFloat ? "SetFloat" : types == kInt ? "SetInteger" : types == kBool ? "SetBool"
                     : value.b                                      ? "SetTrigger"
                                                                    : "ResetTrigger";
    const int index = Find(id, name, types, what);
    if (index < 0) return;
    Value& v = values_[std::size_t(index)];
    if (types == kFloat) v.f = value.f;
    else if (types == kInt) v.i = value.i;
    else v.b = value.b;
}

Animator::Value Animator::GetValue(int id, std::string_view name, int types) const {
    const char* what = types == kFloat ? "GetFloat" : types == kInt ? "GetInteger" : "GetBool";
    const int index = Find(id, name, types, what);
    // A failed lookup reads as a default Value, so callers get an answer without checking.
    return index < 0 ? Value{} : values_[std::size_t(index)];
}

bool Animator::HasParameter(int id) const {
    Sync();
    return bound_ && bound_->FindParameter(id) >= 0;
}

// ---- layers and states ----

const Animator::LayerRun* Animator::LayerAt(int layer, const char* what) const {
    Sync();
    if (layer >= 0 && layer < int(layers_.size())) return &layers_[std::size_t(layer)];
    Warn(Key(BadLayer, layer), std::string(what) + ": no layer " + std::to_string(layer) +
                                   (bound_ ? " in controller '" + bound_->Path() + "'" : std::string(" (no controller)")));
    return nullptr;
}

int Animator::LayerCount() const {
    Sync();
    return int(layers_.size());
}

int Animator::GetLayerIndex(std::string_view name) const {
    Sync();
    return bound_ ? bound_->FindLayer(name) : -1;
}

std::string Animator::GetLayerName(int layer) const {
    // A layer that LayerAt accepts implies a bound controller, so bound_ needs no check of its own
    // here.
    return LayerAt(layer, "GetLayerName") ? bound_->Layers()[std::size_t(layer)].name : std::string();
}

float Animator::GetLayerWeight(int layer) const {
    const LayerRun* l = LayerAt(layer, "GetLayerWeight");
    return l ? l->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (LayerAt(layer, "SetLayerWeight")) layers_[std::size_t(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

AnimatorStateInfo Animator::Info(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    if (p.state < 0) return info;
    const auto& s = bound_->Layers()[std::size_t(layer)].states[std::size_t(p.state)];
    info.nameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.tagHash = s.tagHash;
    // The time counts whole loops too: 2.25 means a quarter into the third pass.
    info.normalizedTime = float(p.time);
    info.length = s.clip.length;
    info.speed = s.speed;
    info.speedMultiplier = s.speedParameter >= 0 ? values_[std::size_t(s.speedParameter)].f : 1.0f;
    info.loop = s.clip.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const LayerRun* l = LayerAt(layer, "GetCurrentAnimatorStateInfo");
    return l ? Info(layer, l->current) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const LayerRun* l = LayerAt(layer, "GetNextAnimatorStateInfo");
    // Outside a fade, next may still hold an old state, so the flag decides whether it counts.
    return l && l->fading ? Info(layer, l->next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    const LayerRun* l = LayerAt(layer, "IsInTransition");
    return l && l->fading;
}

bool Animator::HasState(int layer, int stateId) const {
    Sync();
    return bound_ && bound_->FindState(layer, stateId) >= 0;
}

// Records the request without changing the playing state. There is one slot per layer, so the last
// call before the layer steps wins.
void Animator::Ask(int stateId, std::string_view name, int layer, float time, float fade, const char* what) {
    Sync();
    if (!bound_) {
        Warn(Key(NoController, 0), std::string("has no controller; ") + what + " and the like are ignored");
        return;
    }
    // A negative layer means the first layer that has the state. If none has, layer stays negative
    // and FindState must answer that with a negative index as well.
    if (layer < 0)
        for (int l = 0; l < int(layers_.size()) && layer < 0; ++l)
            if (bound_->FindState(l, stateId) >= 0) layer = l;
    const int state = bound_->FindState(layer, stateId);
    if (state < 0) {
        Log::Error(Describe(), ": ", what, ": no state ", Named(stateId, name),
                   layer < 0 ? std::string(" in any layer") : " in layer " + std::to_string(layer), " of controller '",
                   bound_->Path(), "'");
        return;
    }
    if (fade <= 0) {
        // A cross-fade of no length is a Play at the offset.
        if (fade == 0 || std::isnan(fade)) time = std::max(0.0f, time);
        // StepLayer takes a negative fade as the mark of a Play.
        fade = -1;
    }
    layers_[std::size_t(layer)].request = Request{state, time, fade};
}

// ---- the frame ----

float Animator::StateRate(const AnimatorController::State& s) const {
    const float multiplier = s.speedParameter >= 0 ? values_[std::size_t(s.speedParameter)].f : 1.0f;
    // The rate stops at zero, so time does not run backwards; the event window in Advance relies
    // on that.
    return std::max(0.0f, s.speed * multiplier);
}

void Animator::Update() {
    Sync();
    if (!bound_) return;
    const float delta = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    const float dt = delta * std::max(0.0f, speed);
    updating_ = true;
    ++frame_;
    // Layers step in order. A behaviour on layer 0 that asks for a state on layer 1 gets it this
    // frame, but one on its own layer waits for the next. A callback that disables the animator
    // stops the remaining layers.
    for (int i = 0; i < int(layers_.size()) && IsActiveAndEnabled(); ++i) StepLayer(i, dt);
    updating_ = false;
    if (rebindPending_) {
        rebindPending_ = false;
        Bind();
    }
}

void Animator::StepLayer(int index, float dt) {
    LayerRun& l = layers_[std::size_t(index)];
    const auto& def = bound_->Layers()[std::size_t(index)];
    if (def.states.empty()) return;

    // 1. entry, or a Play or CrossFade asked for since the last frame
    std::optional<Request> request = std::exchange(l.request, std::nullopt);
    const auto startTime = [](const Request& r) { return r.normalizedTime == kKeepTime ? 0.0 : double(r.normalizedTime); };
    if (!l.entered) {
        l.entered = true;
        EnterMachine(index);
        // On the first step a requested state replaces the default, which is then not entered at
        // all. A requested fade is dropped, as there is nothing to fade from.
        Enter(index, l.current, request ? request->state : def.defaultState, request ? startTime(*request) : 0.0);
    } else if (request && request->fade < 0) {
        // A Play cuts a running fade short, so the incoming state gets its exit call before the
        // current one does.
        if (l.fading) {
            Leave(index, l.next);
            l.fading = false;
        }
        // Playing the current state with kKeepTime lets it run on undisturbed; giving a time
        // restarts it there, with exit and enter calls.
        if (l.current.state != request->state || request->normalizedTime != kKeepTime) {
            Leave(index, l.current);
            Enter(index, l.current, request->state, startTime(*request));
        }
    } else if (request) {
        // A layer holds two states at most. If A is fading to B and C is asked for, A exits now, B
        // becomes current at the time it has reached, and C fades in over it.
        if (l.fading) FinishFade(index);
        Enter(index, l.next, request->state, startTime(*request));
        l.fading = true;
        l.fadeDuration = request->fade;
        l.fadeElapsed = 0;
    }

    // 2. time and events
    const double before = l.current.time;
    const auto rate = [&](const Playing& p) {
        const auto& s = def.states[std::size_t(p.state)];
        // Turns seconds into a share of the clip: 0.5 s at rate 1 in a 2 s clip adds 0.25. The
        // clip length must be above zero.
        return double(dt) * StateRate(s) / s.clip.length;
    };
    Advance(index, l.current, rate(l.current));
    if (l.fading) Advance(index, l.next, rate(l.next));
    // An event receiver may have disabled the animator, and then neither updates nor transitions
    // follow.
    if (!IsActiveAndEnabled()) return;

    // 3. updates
    if (l.current.enteredFrame != frame_) Notify(index, l.current, Call::Update);
    if (l.fading && l.next.enteredFrame != frame_) Notify(index, l.next, Call::Update);

    // 4. transitions
    if (l.fading) {
        // Fades run in seconds of dt, not in clip time. With a duration of 0.25 and steps of 0.1
        // the third step ends it. No transition is tried during a fade, nor in the frame that ends
        // it.
        l.fadeElapsed += dt;
        if (l.fadeElapsed >= l.fadeDuration) FinishFade(index);
        return;
    }
    // Transitions from any state come before the state's own, and within each list the first that
    // holds wins, so the order in the controller is the priority.
    for (const auto& t : def.anyState) {
        if (!t.canTransitionToSelf && t.to == l.current.state) continue;
        if (Holds(t, index, l.current, before)) return Take(index, t);
    }
    for (const auto& t : def.states[std::size_t(l.current.state)].transitions)
        if (Holds(t, index, l.current, before)) return Take(index, t);
}

// With neither an exit time nor conditions a transition holds at once. Otherwise the exit time and
// all conditions must be met in the same frame.
bool Animator::Holds(const AnimatorController::Transition& t, int layer, const Playing& p, double before) const {
    if (t.hasExitTime) {
        const bool loop = bound_->Layers()[std::size_t(layer)].states[std::size_t(p.state)].clip.loop;
        const double e = t.exitTime, n = p.time;
        // Below 1 on a looping state the exit point comes back every loop: it is reached from that
        // point to the loop's end, or when this frame's step carried the time across it.
        const bool reached = loop && e < 1 ? n - std::floor(n) >= e || std::floor(n - e) > std::floor(before - e) : n >= e;
        if (!reached) return false;
    }
    for (const auto& c : t.conditions) {
        const Value& v = values_[std::size_t(c.parameter)];
        const bool isInt = bound_->Parameters()[std::size_t(c.parameter)].type == Type::Int;
        const double x = isInt ? double(v.i) : double(v.f);
        bool ok = false;
        switch (c.mode) {
            case Controller::ConditionMode::True: ok = v.b; break;
            case Controller::ConditionMode::False: ok = !v.b; break;
            case Controller::ConditionMode::Greater: ok = x > c.threshold; break;
            case Controller::ConditionMode::Less: ok = x < c.threshold; break;
            // Equality reads the int value and rounds the threshold, which is stored as a
            // fraction; Greater and Less are strict.
            case Controller::ConditionMode::Equals: ok = v.i == int(std::lround(c.threshold)); break;
            case Controller::ConditionMode::NotEqual: ok = v.i != int(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Take(int index, const AnimatorController::Transition& t) {
    // Only the triggers this transition tests are used up; others stay set until a transition
    // takes them or they are reset. Clearing comes before the enter calls, so a behaviour that
    // sets the trigger again there keeps it.
    for (const auto& c : t.conditions)
        if (bound_->Parameters()[std::size_t(c.parameter)].type == Type::Trigger) values_[std::size_t(c.parameter)].b = false;
    LayerRun& l = layers_[std::size_t(index)];
    // Without a duration the old state exits before the new one enters. With one, the new state
    // enters now and the old one exits in FinishFade.
    if (t.duration <= 0) {
        Leave(index, l.current);
        if (t.exit) EnterMachine(index);
        Enter(index, l.current, t.to, t.offset);
        return;
    }
    if (t.exit) EnterMachine(index);
    // The fading flag is set after the enter calls, so during OnStateEnter the layer does not yet
    // report a transition.
    Enter(index, l.next, t.to, t.offset);
    l.fading = true;
    l.fadeDuration = t.duration;
    l.fadeElapsed = 0;
}

void Animator::FinishFade(int index) {
    LayerRun& l = layers_[std::size_t(index)];
    Leave(index, l.current);
    // The incoming state moves over with its time and entry frame, so it plays on without a second
    // enter call.
    l.current = l.next;
    l.next = Playing{};
    l.fading = false;
}

void Animator::Enter(int index, Playing& p, int state, double time) {
    // A negative start becomes zero. The fresh mark lets the first Advance include an event lying
    // exactly on the start time, and the frame number holds back the first update call.
    p = Playing{state, std::max(0.0, time), true, frame_};
    Notify(index, p, Call::Enter);
}

void Animator::Leave(int index, Playing& p) { Notify(index, p, Call::Exit); }

// Reaches the behaviours of every state in the layer, not just those of the state about to start.
void Animator::EnterMachine(int index) {
    LayerRun& l = layers_[std::size_t(index)];
    const auto call = [&](StateMachineBehaviour& b) {
        LifeCycle::Guard(this, "OnStateMachineEnter", [&] { b.OnStateMachineEnter(*this, index); });
    };
    for (auto& b : l.behaviours) call(*b);
    for (auto& list : l.stateBehaviours)
        for (auto& b : list) call(*b);
}

void Animator::Notify(int index, const Playing& p, Call call) {
    LayerRun& l = layers_[std::size_t(index)];
    if (p.state < 0) return;
    // One snapshot is taken before the calls, so each behaviour sees the same time. The layer's
    // behaviours run before the state's own.
    const AnimatorStateInfo info = Info(index, p);
    const auto run = [&](StateMachineBehaviour& b) {
        switch (call) {
            case Call::Enter:
                LifeCycle::Guard(this, "OnStateEnter", [&] { b.OnStateEnter(*this, info, index); });
                break;
            case Call::Update:
                LifeCycle::Guard(this, "OnStateUpdate", [&] { b.OnStateUpdate(*this, info, index); });
                break;
            case Call::Exit:
                LifeCycle::Guard(this, "OnStateExit", [&] { b.OnStateExit(*this, info, index); });
                break;
        }
    };
    for (auto& b : l.behaviours) run(*b);
    for (auto& b : l.stateBehaviours[std::size_t(p.state)]) run(*b);
}

void Animator::Advance(int index, Playing& p, double delta) {
    const double from = p.time, to = from + delta;
    const bool inclusive = p.fresh;
    p.fresh = false;
    // Stored before delivery: a receiver that asks for the current state gets the end of the step,
    // while its arguments carry the event's own time.
    p.time = to;

    const auto& s = bound_->Layers()[std::size_t(index)].states[std::size_t(p.state)];
    if (s.clip.events.empty()) return;
    // Layers above the first deliver no events at weight zero, though their time still moves on.
    if (index > 0 && layers_[std::size_t(index)].weight <= 0) return;
    // The window leaves out its start and includes its end, so an event exactly on a frame's
    // boundary fires once across two frames.
    const auto due = [&](double x) { return (x > from || (inclusive && x == from)) && x <= to; };
    const double first = s.clip.loop ? std::max(std::floor(from), std::floor(to) - kMaxLoopsPerFrame) : 0;
    const double last = s.clip.loop ? std::floor(to) : 0;
    // With an event at 0.5 s in a looping 2 s clip, a step from 0.75 to 2.5 tries 0.25, 1.25 and
    // 2.25 and delivers the last two. Within a loop, events go out in list order.
    for (double k = first; k <= last; ++k) {
        for (const auto& e : s.clip.events) {
            const double x = k + double(e.time) / s.clip.length;
            if (!due(x)) continue;
            AnimationEventArgs args;
            args.stringParameter = e.stringParameter;
            args.floatParameter = e.floatParameter;
            args.intParameter = e.intParameter;
            args.time = e.time;
            args.layer = index;
            args.state = Info(index, p);
            args.state.normalizedTime = float(x);
            Deliver(e, args);
            // The time already stands at the end of the step, so events skipped here are not made
            // up for when the animator is enabled again.
            if (!IsActiveAndEnabled()) return;
        }
    }
}

void Animator::Deliver(const AnimatorController::Event& e, const AnimationEventArgs& args) {
    bool delivered = false;
    for (AnimationEventReceiver* r : GetGameObject().GetComponents<AnimationEventReceiver>()) {
        auto* c = dynamic_cast<Component*>(r);
        // A disabled receiver does not count as delivery, so an event whose receivers are all
        // disabled gets the warning too.
        if (!c || !c->IsActiveAndEnabled()) continue;
        delivered = true;
        LifeCycle::Guard(c, "OnAnimationEvent", [&] { r->OnAnimationEvent(e.function, args); });
    }
    if (!delivered)
        Warn(Key(NoReceiver, AnimatorHash(e.function)),
             "animation event '" + e.function + "' has no receiver (a live AnimationEventReceiver on the same object)");
}

}  // namespace engine
