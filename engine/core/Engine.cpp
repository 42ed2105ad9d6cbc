/*
 * Runs the session and its frames for a single global instance. The constructor claims that
 * instance and resets time, life cycle and scenes. Step then writes the Time statics that
 * callbacks read and passes control in turn to LifeCycle, which calls the components, and to the
 * events that subsystems hook. Close does its work once, early or from the destructor, while the
 * instance is still set.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/core/LifeCycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/Resources.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
Engine* g_instance = nullptr;

// Parents are visited before their children. Both loops go by index and ask for the count again on
// each pass, so a callback may append components or children during the walk.
template <class Visit> void ForEachLive(GameObject& o, Visit&& visit) {
    for (int i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (c->IsActiveAndEnabled()) visit(*c);
    }
    Transform& t = o.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) ForEachLive(t.GetChild(i)->GetGameObject(), visit);
}

template <class Visit> void ForEachLiveEverywhere(Visit&& visit) {
    for (Scene* scene : {&SceneManager::PersistentScene(), &SceneManager::ActiveScene()})
        for (GameObject* root : scene->RootObjects()) ForEachLive(*root, visit);
}
}  // namespace

Engine::Engine(const Settings& settings) : store_(std::make_unique<KeyValueStore>()) {
    if (g_instance) {
        std::fputs("engine: a second Engine was created while one exists\n", stderr);
        std::abort();
    }
    g_instance = this;
    Time::Reset();
    Time::UseFakeClock(settings.fakeClock);
    LifeCycle::Reset();
    SceneManager::Reset();
    if (!settings.assetRoot.empty()) Resources::SetRoot(settings.assetRoot);
}

// closed_ is set before anything runs, so a second call, even from an OnQuit listener, returns
// flushed_ instead of unloading again. The flush comes last so that what OnQuit, OnDisable and
// OnDestroy put in the store is still written.
bool Engine::Close(std::chrono::milliseconds storeWait) {
    if (closed_) return flushed_;
    closed_ = true;
    LifeCycle::Guard(nullptr, "OnQuit", [&] { OnQuit.Invoke(); });
    SceneManager::Shutdown();
    flushed_ = store_->Flush(storeWait);
    return flushed_;
}

void Engine::UseStore(KeyValueStore store) { *store_ = std::move(store); }

Engine::~Engine() {
    // Runs before g_instance is cleared, because callbacks during the shutdown may still use
    // Instance() or Store().
    Close();
    LifeCycle::Reset();
    Resources::ClearCache();
    g_instance = nullptr;
}

Engine& Engine::Instance() {
    assert(g_instance && "no Engine exists");
    return *g_instance;
}

bool Engine::Exists() { return g_instance != nullptr; }

void Engine::Step(float dt) {
    // A negative dt counts as 0, and so does NaN, because std::max returns its first argument when
    // the comparison fails.
    dt = std::max(0.0f, dt);
    inStep_ = true;
    Time::frameCount_++;
    Time::unscaledDeltaTime_ = dt;
    Time::unscaledElapsed_ += dt;
    Time::deltaTime_ = dt * Time::timeScale_;
    Time::elapsed_ += Time::deltaTime_;
    if (Time::fakeClock_) Time::AdvanceFakeClock(dt);
    // The fixed loop overwrites deltaTime_ with the fixed step, so the frame's own value is kept
    // here and put back before Update.
    const float frameDelta = Time::deltaTime_;

    LifeCycle::Guard(nullptr, "input", [&] { OnInput.Invoke(); });

    LifeCycle::RunStarts();
    // Time left over carries to the next frame, and the cap bounds what one slow frame can add.
    // With a fixed step of 0.25, 0.125 left over and an uncapped frame of 0.5, the sum 0.625 gives
    // two steps and leaves 0.125.
    fixedAccumulator_ += std::min(frameDelta, Time::MaximumDeltaTime);
    while (fixedAccumulator_ >= Time::fixedDeltaTime_) {
        // Copied once, so that deltaTime_ and physics get the same step even if a callback changes
        // fixedDeltaTime_.
        const float step = Time::fixedDeltaTime_;
        fixedAccumulator_ -= step;
        Time::inFixedStep_ = true;
        Time::deltaTime_ = step;
        LifeCycle::Tick(LifeCycle::Fixed);
        LifeCycle::Guard(nullptr, "physics", [&] { OnFixedStep.Invoke(step); });
        Time::inFixedStep_ = false;
        // Components that became ready during this step start before the next step's FixedUpdate.
        LifeCycle::RunStarts();
    }
    Time::deltaTime_ = frameDelta;

    LifeCycle::RunStarts();
    LifeCycle::Tick(LifeCycle::Update);
    LifeCycle::Guard(nullptr, "frame routines", [&] { OnRoutines.Invoke(); });
    LifeCycle::Guard(nullptr, "tweens", [&] { OnTweens.Invoke(); });
    LifeCycle::Tick(LifeCycle::Late);

    LifeCycle::Guard(nullptr, "resource loads", [] { Resources::Pump(); });
    LifeCycle::RunDestroys();
    SceneManager::Update();
    // A second pass, so that destruction that falls due during the scene update is done before the
    // end-of-frame listeners and rendering.
    LifeCycle::RunDestroys();
    LifeCycle::Guard(nullptr, "end of frame", [&] { OnEndOfFrame.Invoke(); });
    LifeCycle::Guard(nullptr, "rendering", [&] { OnRender.Invoke(); });
    inStep_ = false;
}

void Engine::SetPaused(bool paused) {
    ForEachLiveEverywhere([&](Component& c) {
        LifeCycle::Guard(&c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
    });
}

void Engine::SetFocused(bool focused) {
    ForEachLiveEverywhere([&](Component& c) {
        LifeCycle::Guard(&c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); });
    });
}

}  // namespace engine
