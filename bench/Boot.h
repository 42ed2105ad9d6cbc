#pragma once
// The game booted as the program boots it (app/main.cpp), for the benchmarks that run its scenes:
// the SDK delivering the shipped settings, the layer names, the render phase, then every component
// type and the game's statics. Pair with engine::Sdk::Shutdown().
#include <filesystem>

#include "engine/physics/Physics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/sdk/Sdk.h"
#include "game/Game.h"

namespace bench {

inline void BootGame() {
    engine::Sdk::Start({std::filesystem::path(SLOWMO_ASSET_DIR) / "Data/Remote/game_settings.json"});
    engine::Physics::LoadSettings();
    engine::RenderPipeline::Attach();
    game::Boot();
}

}  // namespace bench
