// The gun shop opening in the game scene, against an empty frame of the same scene, in the same
// run (headless: no drawing).
//  - EmptyFrame: one engine frame of the game scene at its home menu.
//  - OpenGunShop: the shop shown and its first frame: the visit counters, the slot choice, the
//    three cards built from the template and a gun model on each (a pistol and an SMG for money, a
//    gun for an advert). Closing it again (and the next frame's destruction of the old cards) is
//    not timed. The gun models come from the catalogue's cache, as at every opening after the first.
// Target: opening under 8 ms of CPU; also printed against the empty frame.
#include <benchmark/benchmark.h>

#include "bench/GameScene.h"
#include "bench/Ratio.h"
#include "foundation/Var.h"
#include "meta/shops/UIShop.h"
#include "screens/UIController.h"

namespace {

using bench::kFrame;

struct GameScene : bench::GameScene {
    GameScene() : bench::GameScene(3) {
        if (UIController* ui = UIController::Instance()) shop = ui->GetPanel<UIShop>(UI::Shop);
    }
    UIShop* shop = nullptr;
};

GameScene& Scene() {
    static GameScene scene;
    return scene;
}

void BM_EmptyFrame(benchmark::State& state) {
    GameScene& scene = Scene();
    if (scene.shop && scene.shop->GetGameObject().ActiveSelf()) {
        scene.shop->Hide();
        scene.Step(2);
    }
    for (auto _ : state) scene.engine.Step(kFrame);
}

void BM_OpenGunShop(benchmark::State& state) {
    GameScene& scene = Scene();
    if (!scene.shop) {
        state.SkipWithError("the game scene has no gun shop");
        return;
    }
    int guns = 0;
    for (auto _ : state) {
        // Every opening offers the same first visit's cards: no SUPER or Automatic slot yet.
        state.PauseTiming();
        Var::SetInt(Var::gun_shop_visited, 0);
        Var::SetInt(Var::gun_shop_super_cooldown, 0);
        Var::SetInt(Var::gun_shop_automatic_cooldown, 0);
        state.ResumeTiming();
        scene.shop->Show();
        scene.engine.Step(kFrame);
        state.PauseTiming();
        guns = 0;
        for (const auto& card : scene.shop->cards) guns += card && int(card->_type) != 0;
        scene.shop->Hide();
        scene.Step(2);
        state.ResumeTiming();
    }
    state.counters["guns"] = guns;
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenGunShop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const bench::Ratio open = bench::CpuBudget("BM_OpenGunShop", 0.008);
    return bench::RunWithRatios(argc, argv, {open, {"BM_OpenGunShop", "BM_EmptyFrame", 0}});
}
