#pragma once
// The game's host: the one start of the engine and the services the game runs on, for the
// program, the tests, the benchmarks and the fuzz targets alike. It owns the engine; Start brings
// up, in this order, the publisher SDK (the remote record delivered), the audio output, the
// physics layers, the render phase and the game itself (game::Boot). The program keeps what only
// it has: options, signals, the window and the frame loop.
//
// Life: make it, give it a store (UseStore) if the saves go to a file, Start, Step frames, Close
// (or let the destructor close). The audio output it opened is closed after the engine is gone,
// so that the engine's sources let go of it first.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/sdk/Sdk.h"

namespace game {

class Host {
public:
    struct Settings {
        std::filesystem::path assetRoot;  // the game's assets folder
        bool headless = true;             // the engine's fake clock, advanced by the steps
        // Where the remote record, the SDK's account and the analytics come from; an empty
        // remoteConfigFile delivers the shipped Data/Remote/game_settings.json of assetRoot.
        engine::SdkSettings sdk = {};
        // Nothing: the output is left as it is (null until someone opens one).
        std::optional<engine::Audio::Settings> audio = {};
    };

    // The engine, over assetRoot; nothing started yet.
    explicit Host(Settings settings);
    // Close() unless called, the engine, then the audio output Start opened.
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    engine::Engine& Engine() { return *engine_; }
    // The saves' store, before Start (the game reads it as it boots).
    void UseStore(engine::KeyValueStore store);

    // Once, before the first scene loads.
    void Start();
    // The same start on the engine that exists, for a test or a benchmark that makes its own
    // (settings.headless belongs to that engine and is not read); a caller that passes audio
    // settings closes the output itself (engine::Audio::Close, after its engine).
    static void StartCurrent(const Settings& settings);

    void Step(float dt);
    // Sent to every live component (a window minimised or restored, focus lost or gained).
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    // Ends the session (see engine::Engine::Close): false when the store's changes could not be
    // written, waiting up to `storeWait` for another program's lock.
    bool Close(std::chrono::milliseconds storeWait = {});

private:
    Settings settings_;
    std::unique_ptr<engine::Engine> engine_;
    bool audioOpened_ = false;
};

}  // namespace game
