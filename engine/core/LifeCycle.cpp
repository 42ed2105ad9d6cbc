#include "engine/core/LifeCycle.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct TickList {
    std::vector<Component*> items;
    bool holes = false;
};

struct Timed {
    Ref<Object> target;
    bool isObject;
    double due;  // scaled elapsed time at which it goes
};

struct State {
    TickList lists[3];
    std::vector<Ref<Component>> starts;
    std::vector<Ref<Component>> spareStarts;  // the last batch's storage, kept so the queue does not regrow every frame
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    std::vector<Timed> timed;
};

State& S() {
    static State state;
    return state;
}

std::string TypeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

constexpr std::uint8_t kTickBits[3] = {Component::TickFixed, Component::TickUpdate, Component::TickLate};

// Frame deltas are floats summed into a double: a delay reached within this is reached.
constexpr double kDueSlack = 1e-5;

}  // namespace

void LifeCycle::Compact(int list) {
    TickList& ticks = S().lists[list];
    if (!ticks.holes) return;
    std::size_t out = 0;
    for (Component* c : ticks.items) {
        if (!c) continue;
        c->tickSlot_[list] = int(out);
        ticks.items[out++] = c;
    }
    ticks.items.resize(out);
    ticks.holes = false;
}

std::string Component::Describe() const {
    return TypeName(*this) + " on '" + (owner_ ? owner_->Path() : std::string("?")) + "'";
}

void LifeCycle::ReportFailure(const Component* c, std::string_view what) noexcept {
    try {
        std::string reason = "unknown exception";
        try {
            throw;
        } catch (const std::exception& e) {
            reason = e.what();
        } catch (...) {
        }
        Log::Error(what, " failed in ", c ? c->Describe() : std::string("engine"), ": ", reason);
    } catch (...) {
    }
}

void LifeCycle::Call(Component& c, void (Component::*fn)(), std::string_view what) {
    Guard(&c, what, [&] { (c.*fn)(); });
}

void LifeCycle::MakeLive(Component& c) {
    c.live_ = true;
    Call(c, &Component::OnEnable, "OnEnable");
    if (!c.live_) return;
    if (c.started_) {
        AddTicks(c);
    } else if (!c.startQueued_) {
        c.startQueued_ = true;
        S().starts.emplace_back(&c);
    }
}

void LifeCycle::MakeDead(Component& c) {
    c.live_ = false;
    RemoveTicks(c);
    Call(c, &Component::OnDisable, "OnDisable");
    if (OnComponentDisabled) OnComponentDisabled(c);
}

bool LifeCycle::Doomed(const Component& c) {
    if (c.destroying_) return true;
    for (const GameObject* o = c.owner_; o; o = o->parent_)
        if (o->destroying_) return true;
    return false;
}

void LifeCycle::AddTicks(Component& c) {
    if (Doomed(c)) return;  // Destroy stopped its ticks for good
    for (int i = 0; i < 3; ++i) {
        if (!(c.ticks_ & kTickBits[i]) || c.tickSlot_[i] >= 0) continue;
        c.tickSlot_[i] = int(S().lists[i].items.size());
        S().lists[i].items.push_back(&c);
    }
}

void LifeCycle::RemoveTicks(Component& c) {
    for (int i = 0; i < 3; ++i) {
        if (c.tickSlot_[i] < 0) continue;
        S().lists[i].items[std::size_t(c.tickSlot_[i])] = nullptr;
        S().lists[i].holes = true;
        c.tickSlot_[i] = -1;
    }
}

bool LifeCycle::ShouldBeActive(const GameObject& o) {
    return o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_) && !o.building_ && !o.destroying_;
}

void LifeCycle::Mark(GameObject& o, std::vector<Ref<GameObject>>& changed) {
    const bool active = ShouldBeActive(o);
    if (active == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = active;
    if (changed.capacity() == 0) changed.reserve(32);  // a usual template's objects, without regrowing
    changed.emplace_back(&o);
    for (const auto& child : o.children_) Mark(*child, changed);
}

void LifeCycle::Refresh(GameObject& object) {
    GameObject* one = &object;
    Refresh(std::span<GameObject* const>(&one, 1));
}

void LifeCycle::Refresh(std::span<GameObject* const> objects) {
    // Every object is marked before the first callback, so an Awake sees the whole tree (or all
    // the scene's roots) active. The callbacks may change anything, so each object is checked
    // again when its turn comes; Refs, as a scene load from an Awake frees everything.
    std::vector<Ref<GameObject>> changed;
    for (GameObject* o : objects)
        if (o) Mark(*o, changed);
    for (const auto& ref : changed) {
        GameObject* o = ref.Get();
        if (!o) continue;
        if (o->activeInHierarchy_ && !ShouldBeActive(*o)) {
            o->activeInHierarchy_ = false;  // destroyed (or its parent put out) before its turn: never woken
            continue;
        }
        if (o->activeInHierarchy_) {
            // Index loops: callbacks may add components or children, or deactivate this object again.
            for (std::size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i) {
                Component& c = *o->components_[i];
                if (c.destroying_) continue;
                if (!c.awoken_) {
                    c.awoken_ = true;
                    Call(c, &Component::Awake, "Awake");
                }
                if (o->activeInHierarchy_ && c.enabled_ && !c.live_ && !c.destroying_) MakeLive(c);
            }
        } else {
            for (std::size_t i = 0; i < o->components_.size() && !o->activeInHierarchy_; ++i)
                if (o->components_[i]->live_) MakeDead(*o->components_[i]);
        }
    }
}

void LifeCycle::RefreshComponent(Component& c) {
    const bool shouldLive = c.enabled_ && !c.destroying_ && c.owner_ && c.owner_->activeInHierarchy_;
    if (shouldLive && !c.live_) {
        MakeLive(c);
    } else if (!shouldLive && c.live_) {
        MakeDead(c);
    }
}

void LifeCycle::RunStarts() {
    auto& starts = S().starts;
    if (starts.empty()) return;
    // Starts queued by these Starts wait for the next phase.
    std::vector<Ref<Component>> batch = std::move(S().spareStarts);
    batch.clear();
    batch.swap(starts);
    for (auto& ref : batch) {
        Component* c = ref.Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (!c->live_ || c->started_) continue;  // disabled before it started: starts when enabled again
        if (Doomed(*c)) continue;                 // destroyed before its first frame: never starts
        c->started_ = true;
        Call(*c, &Component::Start, "Start");
        if (c->live_) AddTicks(*c);
    }
    batch.clear();
    S().spareStarts = std::move(batch);
}

namespace {
// One pass over a tick list, with a plain virtual call per component (no member-pointer dispatch).
template <class Call> void RunPass(std::vector<Component*>& items, std::string_view name, Call call) {
    // Components enabled during the pass join at the end and run from the next frame.
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = items[i];
        if (!c) continue;
        try {
            call(*c);
        } catch (...) {
            LifeCycle::ReportFailure(c, name);
        }
    }
}
}  // namespace

void LifeCycle::Tick(List list) {
    std::vector<Component*>& items = S().lists[list].items;
    switch (list) {
        case Fixed: RunPass(items, "FixedUpdate", [](Component& c) { c.FixedUpdate(); }); break;
        case Update: RunPass(items, "Update", [](Component& c) { c.Update(); }); break;
        case Late: RunPass(items, "LateUpdate", [](Component& c) { c.LateUpdate(); }); break;
    }
    Compact(list);
}

void LifeCycle::StopTicking(GameObject& o) {
    for (auto& c : o.components_) RemoveTicks(*c);
    for (auto& child : o.children_) StopTicking(*child);
}

void LifeCycle::QueueDestroy(GameObject& object, float delay) {
    if (delay > 0) {
        S().timed.push_back({Ref<Object>(&object), true, Time::Elapsed() + delay});
        return;
    }
    if (object.destroying_) return;
    object.destroying_ = true;
    StopTicking(object);
    S().destroyObjects.emplace_back(&object);
}

void LifeCycle::QueueDestroy(Component& component, float delay) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Destroy: a Transform cannot be removed (", component.Describe(), "); destroy the object instead");
        return;
    }
    if (delay > 0) {
        S().timed.push_back({Ref<Object>(&component), false, Time::Elapsed() + delay});
        return;
    }
    if (component.destroying_) return;
    component.destroying_ = true;
    RemoveTicks(component);
    S().destroyComponents.emplace_back(&component);
}

void LifeCycle::RunDestroys() {
    State& s = S();
    const double now = Time::Elapsed() + kDueSlack;
    for (std::size_t i = 0; i < s.timed.size();) {
        Timed& t = s.timed[i];
        if (t.due > now) {
            ++i;
            continue;
        }
        Object* target = t.target.Get();
        const bool isObject = t.isObject;
        s.timed.erase(s.timed.begin() + std::ptrdiff_t(i));
        if (!target) continue;
        if (isObject) QueueDestroy(static_cast<GameObject&>(*target), 0);
        else QueueDestroy(static_cast<Component&>(*target), 0);
    }
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!s.destroyObjects.empty() || !s.destroyComponents.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(s.destroyComponents);
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(s.destroyObjects);
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyNow(*o);
    }
    // Lists that did not tick this frame (no fixed step at time scale 0) still drop their holes.
    for (int i = 0; i < 3; ++i) Compact(i);
}

void LifeCycle::DisableTree(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i)
        if (o.components_[i]->live_) MakeDead(*o.components_[i]);
    o.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < o.children_.size(); ++i) DisableTree(*o.children_[i]);
}

void LifeCycle::DestroyCallbacks(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        c.destroying_ = true;
        if (c.awoken_) {
            c.awoken_ = false;
            Call(c, &Component::OnDestroy, "OnDestroy");
        }
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) DestroyCallbacks(*o.children_[i]);
}

void LifeCycle::DestroyNow(GameObject& o) {
    o.destroying_ = true;
    StopTicking(o);
    DisableTree(o);
    DestroyCallbacks(o);
    std::unique_ptr<GameObject> owned;
    if (o.parent_) {
        auto& siblings = o.parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &o; });
        if (it != siblings.end()) {
            owned = std::move(*it);
            siblings.erase(it);
        }
        o.parent_ = nullptr;
    } else if (o.scene_) {
        owned = o.scene_->TakeRoot(o);
    }
    // `owned` frees the subtree here; an object owned by nothing (mid-build) is freed by its builder.
}

void LifeCycle::DestroyComponentNow(Component& c) {
    GameObject& o = *c.owner_;
    if (c.live_) MakeDead(c);
    if (c.awoken_) {
        c.awoken_ = false;
        Call(c, &Component::OnDestroy, "OnDestroy");
    }
    auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != o.components_.end()) o.components_.erase(it);
}

void LifeCycle::Reset() {
    State& s = S();
    for (auto& list : s.lists) {
        list.items.clear();
        list.holes = false;
    }
    s.starts.clear();
    s.destroyObjects.clear();
    s.destroyComponents.clear();
    s.timed.clear();
}

}  // namespace engine
