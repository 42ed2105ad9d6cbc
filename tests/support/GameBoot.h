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
inline void RegisterGameComponents() {
    engine::RegisterUIComponents();
    engine::RegisterAnimComponents();
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    game::RegisterComponents();
}

// Each test; pair with engine::Sdk::Shutdown().
inline void StartGame() {
    engine::Sdk::Start({std::filesystem::path(SLOWMO_ASSET_DIR) / "Data/Remote/game_settings.json"});
    VorlixKit::init({});
    Config::Load();
    Tracker::kills = Tracker::previousKills = 0;
    Gameplay::interstitialPlaying = false;
    Debugger::adsAutoFinish = false;
    engine::Screen::Reset();
    engine::Physics::LoadSettings();
}

}  // namespace testsupport
