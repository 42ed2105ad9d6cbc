#pragma once
// The game as the program starts it, for tests that run its real scenes in process: every component
// type registered, the SDK delivering the shipped settings, the remote record taken and the heavy
// configuration parsed, and the statics a level leaves behind cleared.
#include <filesystem>

#include "engine/render/Screen.h"
#include "engine/sdk/Sdk.h"
#include "foundation/Config.h"
#include "foundation/Debugger.h"
#include "foundation/Tracker.h"
#include "foundation/VorlixKit.h"
#include "game/Game.h"
#include "game/Gameplay.h"
#include "game/Host.h"

namespace testsupport {

// Once per test program (a suite's SetUpTestSuite).
inline void RegisterGameComponents() { game::RegisterComponents(); }

// The host's settings of a test run: the shipped assets and settings, no sound output opened.
inline game::Host::Settings HostSettings() { return {.assetRoot = SLOWMO_ASSET_DIR}; }

// What a test's start adds to the host's: the heavy configuration parsed (the loading scene's work)
// and the default screen.
inline void AfterHostStart() {
    Config::Load();
    engine::Screen::Reset();
}

// Each test, on the engine the test made, as the program starts: the host's start (the shipped
// settings delivered, the game booted with its statics as a new process has them), then
// AfterHostStart. Pair with engine::Sdk::Shutdown().
inline void StartGame() {
    game::Host::StartCurrent(HostSettings());
    AfterHostStart();
}
// The same in a test's window, whose size stays the screen's (StartGame puts back the default one).
inline void StartGameInWindow() {
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    StartGame();
    engine::Screen::SetResolution(width, height);
}

}  // namespace testsupport
