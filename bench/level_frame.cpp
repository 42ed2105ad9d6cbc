// One headless frame (Engine::Step at 60 fps) of the shipped game scene from a fresh save, the
// level built and the hero running it (modifiers, shooting windows, the camera rig, the interface
// and every other live object), against a frame of an empty scene in the same kind of engine.
// When the hero nears the end of the level (or the run stops for any reason), the scene is loaded
// again and the run restarted with the first tap, outside the timing, so every timed frame is one
// of a run in progress. Target: the level frame under 0.1 ms of CPU time; the ratio to the empty
// frame shows how much of that is the scene rather than the engine's fixed cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/Boot.h"
#include "bench/Ratio.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/UIComponents.h"
#include "foundation/Config.h"
#include "foundation/VorlixKit.h"
#include "game/Game.h"
#include "game/Gameplay.h"
#include "level/hero/Player.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kReadyFrames = 12;    // past the scene's 0.1 s ready delay
constexpr int kSegmentsSpare = 2;   // reload this many segments before the last

struct Game {
    engine::Engine engine{engine::Engine::Settings{SLOWMO_ASSET_DIR, true}};

    Game() {
        engine::Log::SetStderr(false);
        bench::BootGame();
        Config::Load();
        engine::Screen::Reset();
    }
    ~Game() { engine::Sdk::Shutdown(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    // The scene loaded, ready, and the run started by a tap in the middle of the screen.
    bool StartRun() {
        engine::SceneManager::LoadScene("Gameplay");
        Step(1 + kReadyFrames);
        Gameplay* gameplay = Gameplay::Instance();
        if (!gameplay || !gameplay->GetPlayer() || gameplay->GetState() != Gameplay::State::Ready) return false;
        const engine::Vector2 at{540, 1200};
        engine::Input::FingerDown(0, at);
        Step();
        engine::Input::FingerUp(0, at);
        Step();
        return Running();
    }
    static bool Running() {
        Gameplay* gameplay = Gameplay::Instance();
        Player* player = gameplay ? gameplay->GetPlayer() : nullptr;
        return player && player->IsRunStarted() && player->IsAlive() && !player->IsFinishReached() &&
               !player->IsFinishingSegment() && gameplay->GetState() == Gameplay::State::Moving &&
               player->CurveIndex() < player->SegmentCount() - kSegmentsSpare;
    }
};

void BM_LevelFrame(benchmark::State& state) {
    Game game;
    if (!game.StartRun()) {
        state.SkipWithError("the run did not start in the game scene");
        return;
    }
    int reloads = 0;
    for (auto _ : state) {
        game.engine.Step(kDt);
        if (!Game::Running()) {
            state.PauseTiming();
            ++reloads;
            const bool started = game.StartRun();
            state.ResumeTiming();
            if (!started) {
                state.SkipWithError("the run did not start again");
                break;
            }
        }
    }
    state.counters["reloads"] = reloads;
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    Game game;
    for (auto _ : state) game.engine.Step(kDt);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

constexpr double kTargetMicroseconds = 100;

}  // namespace

// The level frame's CPU time on the main thread against its absolute target, and (no target)
// against an empty frame of the same scene.
int main(int argc, char** argv) {
    bench::Ratio cpu = bench::Share("BM_LevelFrame", kTargetMicroseconds * 1e-6, 1, "BM_LevelFrame CPU / 100 us", false);
    cpu.cpu = true;
    return bench::RunWithRatios(argc, argv, {cpu, {"BM_LevelFrame", "BM_EmptyFrame", 0}});
}
