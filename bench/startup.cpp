// The whole start-up, headless, booted as the program boots: from a new engine and SDK to the "Gameplay"
// scene active behind the loading screen (the loading scene, the background load held until the
// SDK has started and its consent screen has closed, the heavy configuration parsed on the
// worker). Assets are read afresh each run (a new engine clears the resource cache). Against the
// baseline of the same engine stepping the same number of frames with no scene at all; what
// matters is the absolute median, which should stay well under 300 ms (the game's own
// good-load-time threshold is 12 s).
#include <benchmark/benchmark.h>

#include "bench/Boot.h"
#include "bench/Ratio.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/sdk/Sdk.h"
#include "game/Game.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kMaxFrames = 60 * 10;
int g_frames = 0;  // frames the last start-up took

// As the program starts: the heavy configuration is parsed again each run, as in a new process.
void StartEngine(engine::Engine&) { bench::BootGame(); }

// Loads the first scene and steps until the game scene is active, then its first frame (its
// Starts); the frames taken, or kMaxFrames when it never became active.
int RunToGameplay(engine::Engine& engine) {
    engine::SceneManager::LoadScene(game::FirstScene());
    int frames = 0;
    while (engine::SceneManager::ActiveScene().Name() != "Gameplay" && frames < kMaxFrames) {
        engine.Step(kDt);
        ++frames;
    }
    engine.Step(kDt);
    return frames;
}

void BM_StartupToGameplay(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine engine(engine::Engine::Settings{SLOWMO_ASSET_DIR, true});
        StartEngine(engine);
        const int frames = RunToGameplay(engine);
        if (frames >= kMaxFrames) state.SkipWithError("the game scene never became active");
        g_frames = frames + 1;
        engine::Sdk::Shutdown();
    }
    state.counters["frames"] = g_frames;
}
BENCHMARK(BM_StartupToGameplay)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with a sound output, as the windowed game starts: the described clips are then made on
// the low-priority worker while the scenes load (headless, with no output, they are made only when
// asked for). For information: the main thread should not wait for them.
void BM_StartupToGameplayWithSound(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine engine(engine::Engine::Settings{SLOWMO_ASSET_DIR, true});
        engine::Audio::Settings sound;
        sound.output = engine::Audio::Output::Loopback;
        if (engine::Audio::Open(sound) != engine::Audio::Output::Loopback) {
            state.SkipWithError("skipped: no loopback sound output");
            break;
        }
        StartEngine(engine);
        const int frames = RunToGameplay(engine);
        if (frames >= kMaxFrames) state.SkipWithError("the game scene never became active");
        engine::Sdk::Shutdown();
        engine::Audio::Close();
    }
}
BENCHMARK(BM_StartupToGameplayWithSound)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmptyFrames(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine engine(engine::Engine::Settings{SLOWMO_ASSET_DIR, true});
        StartEngine(engine);
        for (int i = 0; i < g_frames; ++i) engine.Step(kDt);
        engine::Sdk::Shutdown();
    }
}
BENCHMARK(BM_EmptyFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderr(false);  // the boot's info lines, once per start-up; errors still fail the program
    bench::Ratio frames{"BM_StartupToGameplay/real_time", "BM_EmptyFrames/real_time", 1000};
    frames.note = "no user would step empty frames instead: the figure that matters is the start-up's own time, "
                  "given below against 300 ms";
    return bench::RunWithRatios(argc, argv,
                                {frames, bench::Share("BM_StartupToGameplay/real_time", 0.3, 0,
                                                      "BM_StartupToGameplay / 300 ms", false),
                                 bench::Share("BM_StartupToGameplayWithSound/real_time", 0.3, 0,
                                              "BM_StartupToGameplayWithSound / 300 ms", false)});
}
