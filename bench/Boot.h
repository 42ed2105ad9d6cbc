#pragma once
// The game booted as the program boots it (game::Host, as app/main.cpp starts it), on the engine a
// benchmark made: the SDK delivering the shipped settings, the layer names, the render phase, then
// every component type and the game's statics. No sound output is opened. Pair with
// engine::Sdk::Shutdown().
#include "engine/sdk/Sdk.h"
#include "game/Host.h"

namespace bench {

inline void BootGame() { game::Host::StartCurrent({.assetRoot = SLOWMO_ASSET_DIR}); }

}  // namespace bench
