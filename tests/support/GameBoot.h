#pragma once
// The game as the program starts it, for tests that run its real scenes in process: every component
// type registered, the SDK delivering the shipped settings, the remote record taken and the heavy
// configuration parsed, and the statics a level leaves behind cleared.
#include <filesystem>

#include "engine/anim/AnimComponents.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/UIComponents.h"
#include "foundation/Config.h"
#include "foundation/Debugger.h"
#include "foundation/Tracker.h"
#include "foundation/VorlixKit.h"
#include "game/Game.h"
#include "game/Gameplay.h"

namespace testsupport {

// Once per test program (a suite's SetUpTestSuite).
inline void RegisterGameComponents() { game::RegisterComponents(); }

// Each test, as the program starts: the shipped settings delivered, the game booted (its statics
// as a new process has them), the heavy configuration parsed. Pair with engine::Sdk::Shutdown().
inline void StartGame() {
    engine::Sdk::Start({std::filesystem::path(SLOWMO_ASSET_DIR) / "Data/Remote/game_settings.json"});
    game::Boot();
    Config::Load();
    engine::Screen::Reset();
    engine::Physics::LoadSettings();
}
// The same in a test's window, whose size stays the screen's (StartGame puts back the default one).
inline void StartGameInWindow() {
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    StartGame();
    engine::Screen::SetResolution(width, height);
}

}  // namespace testsupport
