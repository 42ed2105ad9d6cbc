// A frame of the game scene with the weekly board open and its figure hopping, against a frame of
// the same scene at its home menu, in the same run.
//  - EmptyFrame: one engine frame of the game scene at its home menu.
//  - WeeklyBoardFrame: one engine frame with the weekly event screen open and the figure always on
//    the move (a new move of six tiles starts whenever one ends): the hops, the tiles' squash and
//    labels, the greying tweens and the screen's own frame work.
// Target: under 1 ms of CPU for the board's frame (headless: beside the drawing); the ratio to the
// empty frame is printed for information.
#include <benchmark/benchmark.h>

#include "bench/GameScene.h"
#include "bench/Ratio.h"
#include "meta/weekly/UIWeeklyEvent.h"
#include "meta/weekly/UIWeeklyEventLogic.h"
#include "screens/UIController.h"

namespace {

using bench::kFrame;

struct GameScene : bench::GameScene {
    GameScene() {
        if (UIController* ui = UIController::Instance()) screen = ui->GetPanel<UIWeeklyEvent>(UI::WeeklyEvent);
    }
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
    const bench::Ratio frame = bench::CpuBudget("BM_WeeklyBoardFrame", 0.001);
    return bench::RunWithRatios(argc, argv, {frame, {"BM_WeeklyBoardFrame", "BM_EmptyFrame", 0}});
}
