#pragma once
// The engine: one instance at a time, made by the program (or a test) before any object exists.
//
// One Step(dt) is one frame, in this order:
//   1. input events                     (OnInput)
//   2. fixed steps: pending Starts, then per step FixedUpdate and physics (OnFixedStep)
//   3. pending Starts, Update
//   4. frame routines, tweens           (OnRoutines, OnTweens)
//   5. LateUpdate
//   6. resource and scene loads, deferred destruction, scene activation
//   7. rendering                        (OnRender; nothing headless)
// Subsystems of the engine (physics, tweens, rendering) hook in through the events.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Event.h"

namespace engine {

class KeyValueStore;  // engine/data/KeyValueStore.h, for the callers of Store()

class Engine {
public:
    struct Settings {
        std::filesystem::path assetRoot;  // empty: keep Resources' current root
        bool fakeClock = true;            // real time advances by the steps (headless, tests)
    };

    Engine() : Engine(Settings{}) {}
    explicit Engine(const Settings& settings);
    // Close(), unless the program called it.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Instance();
    static bool Exists();

    // Ends the session: OnQuit, unloads every scene (OnDisable and OnDestroy for every live
    // object), then flushes the store, waiting up to `storeWait` for a lock another program holds.
    // False when the store's changes could not be written (see Store().LastFlushError()). Once
    // closed, the engine only answers Store() until it is destroyed.
    bool Close(std::chrono::milliseconds storeWait = {});

    void Step(float dt);
    bool InStep() const { return inStep_; }

    // The key-value store of the saves: in memory until the program gives it a file.
    static KeyValueStore& Store() { return *Instance().store_; }
    void UseStore(KeyValueStore store);

    // Sent to every live component of every scene.
    void SetPaused(bool paused);
    void SetFocused(bool focused);

    Event<> OnInput;
    Event<float> OnFixedStep;  // the fixed step in scaled seconds, after FixedUpdate
    Event<> OnRoutines;
    Event<> OnTweens;
    Event<> OnEndOfFrame;  // after destruction and activation, before rendering
    Event<> OnRender;
    Event<> OnQuit;  // the engine is going away: flush what must be kept

private:
    std::unique_ptr<KeyValueStore> store_;
    bool inStep_ = false;
    bool closed_ = false;
    bool flushed_ = true;
    double fixedAccumulator_ = 0;
};

}  // namespace engine
