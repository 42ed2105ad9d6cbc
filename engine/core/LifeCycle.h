#pragma once
// Internal: the machinery behind the component life cycle (activation, start queue, frame tick
// lists, deferred destruction). Game code uses GameObject/Component; only the engine calls this.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class LifeCycle {
public:
    enum List { Fixed = 0, Update = 1, Late = 2 };

    // Runs one callback through the barrier: an exception is logged with the component's path.
    static void Call(Component& c, void (Component::*fn)(), std::string_view what);
    template <class F> static void Guard(const Component* c, std::string_view what, F&& f) noexcept {
        try {
            f();
        } catch (...) {
            ReportFailure(c, what);
        }
    }
    static void ReportFailure(const Component* c, std::string_view what) noexcept;

    // Recomputes "active in hierarchy" below `object` and sends Awake/OnEnable/OnDisable,
    // marking the whole tree before the first callback.
    static void Refresh(GameObject& object);
    // The same for several trees at once (a scene's roots): all are marked before any callback.
    static void Refresh(std::span<GameObject* const> objects);
    static void RefreshComponent(Component& c);

    static void RunStarts();
    static void Tick(List list);

    static void QueueDestroy(GameObject& object, float delay);
    static void QueueDestroy(Component& component, float delay);
    // Ends what is due: Destroy calls of this frame, and delayed ones whose scaled time has come.
    static void RunDestroys();
    // Ends one object now: OnDisable and OnDestroy for its subtree, then frees it.
    static void DestroyNow(GameObject& object);

    static void Reset();

    // Called after every OnDisable (also before OnDestroy); the frame routines stop the
    // component's routines here. One hook, set by engine/time/Routine.cpp.
    static inline void (*OnComponentDisabled)(Component&) = nullptr;

private:
    // Destroy was called on it or on an object above it.
    static bool Doomed(const Component& c);
    static bool ShouldBeActive(const GameObject& o);  // from its own flags and its parent's state
    static void Mark(GameObject& o, std::vector<Ref<GameObject>>& changed);
    static void MakeLive(Component& c);
    static void MakeDead(Component& c);
    static void AddTicks(Component& c);
    static void Compact(int list);  // drops the holes removals left; never during that list's pass
    static void RemoveTicks(Component& c);
    static void StopTicking(GameObject& object);
    static void DisableTree(GameObject& object);
    static void DestroyCallbacks(GameObject& object);
    static void DestroyComponentNow(Component& c);
};

}  // namespace engine
