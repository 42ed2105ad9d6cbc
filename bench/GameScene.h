#pragma once
// The game scene as the screen benchmarks time it: the game booted as the program boots it, the
// scene loaded at a level and stepped past its loading. A benchmark holds one for its whole run and
// steps it a frame at a time.
#include <functional>

#include "bench/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Sdk.h"
#include "foundation/Config.h"
#include "foundation/Var.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60;

class GameScene {
public:
    // `level` 0 keeps the fresh save's first level. `prepare` runs on the booted game before the
    // scene loads: remote settings, stored currencies.
    explicit GameScene(int level = 0, int frames = 15, const std::function<void()>& prepare = {}) {
        engine::Log::SetStderr(false);
        BootGame();
        Config::Load();
        engine::Screen::Reset();
        if (prepare) prepare();
        if (level > 0) Var::SetLevel(level);
        engine::SceneManager::LoadScene("Gameplay");
        Step(frames);
    }
    ~GameScene() { engine::Sdk::Shutdown(); }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    engine::Engine engine{engine::Engine::Settings{SLOWMO_ASSET_DIR, true}};
};

}  // namespace bench
