// The gun collection screen with every gun owned, in the game scene, against an empty frame of the
// same scene at its home menu, in the same run (headless: no drawing).
//  - EmptyFrame: one engine frame of the game scene at its home menu.
//  - OpenGunCollection: the screen shown and its first frame: every page of the catalogue, a cell
//    per gun and a 3D model per owned gun (all of them), the preview's hero armed and dressed.
//    Closing it again (and the next frame's destruction of the old pages) is not timed.
//  - GunCollectionFrame: one frame of the open screen after its opening animations: the selected
//    cell's model turning, the hero's preview, the paged scroll.
// Targets: opening under 8 ms of CPU, a frame of the open screen under 1 ms of CPU; both are also
// printed against the empty frame.
#include <benchmark/benchmark.h>

#include <string>

#include "base/collection/UICustomize.h"
#include "base/collection/UICustomizePage.h"
#include "bench/GameScene.h"
#include "bench/Ratio.h"
#include "engine/data/KeyValueStore.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "screens/UIController.h"

namespace {

using bench::kFrame;

struct GameScene : bench::GameScene {
    GameScene() : bench::GameScene(3) {  // the home menu's buttons show
        // Every catalogued gun owned, through the record's own door.
        if (GameResources* catalogue = GameResources::Instance())
            for (const auto& page : UICustomize::GunPages())
                for (const auto& gun : page->list) catalogue->unlocks.UnlockGun(gun.type, false);
        if (UIController* ui = UIController::Instance()) screen = ui->GetPanel<UICustomize>(UI::Customize);
    }
    UICustomize* screen = nullptr;
};

GameScene& Scene() {
    static GameScene scene;
    return scene;
}

void BM_EmptyFrame(benchmark::State& state) {
    GameScene& scene = Scene();
    if (scene.screen && scene.screen->GetGameObject().ActiveSelf()) {
        scene.screen->Hide();
        scene.Step(2);
    }
    for (auto _ : state) scene.engine.Step(kFrame);
}

void BM_OpenGunCollection(benchmark::State& state) {
    GameScene& scene = Scene();
    if (!scene.screen) {
        state.SkipWithError("the game scene has no gun collection");
        return;
    }
    int cells = 0;
    for (auto _ : state) {
        scene.screen->Show();
        scene.engine.Step(kFrame);
        state.PauseTiming();
        cells = 0;
        for (const auto& page : scene.screen->pages) cells += int(page->cells.size());
        scene.screen->Hide();
        scene.Step(2);
        state.ResumeTiming();
    }
    state.counters["pages"] = double(scene.screen->pages.size());
    state.counters["cells"] = cells;
}

void BM_GunCollectionFrame(benchmark::State& state) {
    GameScene& scene = Scene();
    if (!scene.screen) {
        state.SkipWithError("the game scene has no gun collection");
        return;
    }
    if (!scene.screen->GetGameObject().ActiveSelf()) {
        scene.screen->Show();
        scene.Step(90);  // the suitcase opens, the cells pop in
    }
    for (auto _ : state) scene.engine.Step(kFrame);
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenGunCollection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GunCollectionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv,
                                {bench::CpuBudget("BM_OpenGunCollection", 0.008),
                                 bench::CpuBudget("BM_GunCollectionFrame", 0.001), {"BM_OpenGunCollection", "BM_EmptyFrame", 0},
                                 {"BM_GunCollectionFrame", "BM_EmptyFrame", 0}});
}
