// A frame of the game scene with the weekly board open and its figure hopping, against a frame of
// the same scene at its home menu, in the same run.
//  - EmptyFrame: one engine frame of the game scene at its home menu.
//  - WeeklyBoardFrame: one engine frame with the weekly event screen open and the figure always on
//    the move (a new move of six tiles starts whenever one ends): the hops, the tiles' squash and
//    labels, the greying tweens and the screen's own frame work.
// Target: under 1 ms of CPU for the board's frame (headless: beside the drawing); the ratio to the
// empty frame is printed for information.
#include <benchmark/benchmark.h>

#include "bench/Boot.h"
#include "bench/Ratio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Sdk.h"
#include "foundation/Config.h"
#include "meta/weekly/UIWeeklyEvent.h"
#include "meta/weekly/UIWeeklyEventLogic.h"
#include "screens/UIController.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct GameScene {
    GameScene() {
        engine::Log::SetStderr(false);
        bench::BootGame();
        Config::Load();
        engine::Screen::Reset();
        engine::SceneManager::LoadScene("Gameplay");
        Step(15);
        if (UIController* ui = UIController::Instance()) screen = ui->GetPanel<UIWeeklyEvent>(UI::WeeklyEvent);
    }
    ~GameScene() { engine::Sdk::Shutdown(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    engine::Engine engine{engine::Engine::Settings{SLOWMO_ASSET_DIR, true}};
    UIWeeklyEvent* screen = nullptr;
};

GameScene& Scene() {
    static GameScene scene;
    return scene;
}

void BM_EmptyFrame(benchmark::State& state) {
    GameScene& scene = Scene();
    if (scene.screen && scene.screen->GetGameObject().ActiveSelf()) scene.screen->Hide();
    for (auto _ : state) scene.engine.Step(kFrame);
}

void BM_WeeklyBoardFrame(benchmark::State& state) {
    GameScene& scene = Scene();
    UIWeeklyEventLogic* logic = UIWeeklyEventLogic::Find();
    if (!scene.screen || !logic || !scene.screen->map) {
        state.SkipWithError("the game scene has no weekly board");
        return;
    }
    if (!scene.screen->GetGameObject().ActiveSelf()) {
        scene.screen->Show();
        scene.Step(90);  // the board's opening animation
    }
    UIWeeklyEventMap& board = *scene.screen->map.Get();
    board.parent = nullptr;  // the moves pay nothing and open no popup
    for (auto _ : state) {
        if (!board.IsMoving()) {
            logic->data.progress += 6;
            board.SetPathPosition(logic->data.progress, true, nullptr);
        }
        scene.engine.Step(kFrame);
    }
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeeklyBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::Ratio frame = bench::Share("BM_WeeklyBoardFrame", 0.001, 1, "BM_WeeklyBoardFrame CPU / 1 ms", false);
    frame.cpu = true;
    return bench::RunWithRatios(argc, argv, {frame, {"BM_WeeklyBoardFrame", "BM_EmptyFrame", 0}});
}
