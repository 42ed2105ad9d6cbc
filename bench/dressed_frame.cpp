// What a dressed frame costs to draw: one frame of the shipped game scene, dressed and running,
// drawn in a 540x960 window, against a frame of a scene with only a camera in the same window.
// It needs a display (run under Xvfb with DISPLAY set; without one it is skipped). On a machine
// without a graphics card the GL driver rasterises in software, and that work is part of the
// figure. A program of its own: the window and the driver's threads stay with the process.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/Boot.h"
#include "bench/Ratio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Window.h"
#include "engine/sdk/Sdk.h"
#include "foundation/Config.h"
#include "game/Gameplay.h"

namespace {

constexpr float kDt = 1.0f / 60;

struct Drawn {
    engine::Engine engine{engine::Engine::Settings{SLOWMO_ASSET_DIR, true}};
    std::unique_ptr<engine::Window> window;
    std::string error;

    Drawn() {
        engine::Log::SetStderr(false);
        window = engine::Window::Open({540, 960, false, "bench", true}, error);
        if (!window) return;
        bench::BootGame();  // as the program boots, on the window it opened first
        Config::Load();
    }
    ~Drawn() {
        if (window) engine::Sdk::Shutdown();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    // The game scene, ready, and the run started.
    bool StartRun() {
        engine::SceneManager::LoadScene("Gameplay");
        Step(13);
        Gameplay* gameplay = Gameplay::Instance();
        if (!gameplay || gameplay->GetState() != Gameplay::State::Ready) return false;
        engine::Input::FingerDown(0, {540, 1200});
        Step(1);
        engine::Input::FingerUp(0, {540, 1200});
        Step(30);  // into the level, the camera following
        return true;
    }
    // One frame stepped and drawn (the window's renderer is the engine's back end), its
    // rasterising waited for.
    void Frame(benchmark::State& state) {
        engine.Step(kDt);
        glFinish();
        state.PauseTiming();
        window->PumpEvents();
        state.ResumeTiming();
    }
};

std::string glName = "?";  // the GL renderer that drew, for the report

void BM_DrawDressedLevelFrame(benchmark::State& state) {
    Drawn drawn;
    if (!drawn.window) {
        state.SkipWithError(("skipped: no window: " + drawn.error).c_str());
        return;
    }
    if (const GLubyte* name = glGetString(GL_RENDERER)) glName = reinterpret_cast<const char*>(name);
    if (!drawn.StartRun()) {
        state.SkipWithError("the run did not start in the game scene");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        drawn.Frame(state);
        if (++frames == 240) {  // the run nears its end: start again, outside the timing
            state.PauseTiming();
            frames = 0;
            const bool started = drawn.StartRun();
            state.ResumeTiming();
            if (!started) {
                state.SkipWithError("the run did not start again");
                break;
            }
        }
    }
    state.counters["meshDraws"] = drawn.window->Renderer().LastStats().meshDraws;
}

void BM_DrawEmptySceneFrame(benchmark::State& state) {
    Drawn drawn;
    if (!drawn.window) {
        state.SkipWithError(("skipped: no window: " + drawn.error).c_str());
        return;
    }
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    for (auto _ : state) drawn.Frame(state);
}
BENCHMARK(BM_DrawDressedLevelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawEmptySceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const int status = bench::RunWithRatios(argc, argv, {{"BM_DrawDressedLevelFrame", "BM_DrawEmptySceneFrame", 0}});
    if (glName != "?") std::printf("GL drawn by %s\n", glName.c_str());
    return status;
}
