// The base screen in the game scene, with the whole tower built and its first room open, against
// an empty frame of the same scene at its home menu, in the same run (headless: no drawing).
//  - EmptyFrame: one engine frame of the game scene at its home menu.
//  - BaseScreenFrame: one frame inside the base after its opening animations: the tower of ten
//    rooms under the base camera, the screen with its build markers over the open room.
//  - MarkerTap: one tap on a build marker through to its saved progress: the hammers spent, the
//    item's progress raised, its event heard by the screen and the marker, the base record saved.
//    The prices are raised so that no tap finishes the item; a frame runs, untimed, between taps.
// Targets: a frame under 1 ms of CPU, a tap under 0.5 ms of CPU; both are also printed against
// the empty frame.
#include <benchmark/benchmark.h>

#include "base/Base.h"
#include "base/Room.h"
#include "base/RoomItem.h"
#include "base/UIBase.h"
#include "bench/GameScene.h"
#include "bench/Ratio.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitGameConfig.h"

namespace {

using bench::kFrame;

// No price a tap can reach, keys for the first gate and hammers for every tap.
void RaisePrices() {
    VorlixKitGameConfig remote = VorlixKit::gameConfig();
    remote.room_build_prices = "[[100000000,100000000,100000000,100000000,100000000,100000000,100000000,"
                               "100000000,100000000,100000000]]";
    VorlixKit::SetGameConfig(remote);
    Var::AddKeys(1);
    Var::AddHammers(1'000'000'000);
}

struct GameScene : bench::GameScene {
    GameScene() : bench::GameScene(30, 30, RaisePrices) { base = Base::Instance(); }
    // Inside the base with the first room open and its markers shown; false when it is not so.
    bool EnterBase() {
        if (!base) return false;
        if (!base->IsOn()) {
            base->Enter();
            Step(30);
        }
        if (base->rooms.empty() || !base->rooms[0]) return false;
        Room& first = *base->rooms[0];
        if (!first.GetData().opened) {
            first.Open();
            Step(200);  // the gate goes; the markers come after the opening
        }
        UIBase* screen = UIBase::Instance();
        return screen && !screen->Markers().empty();
    }
    void LeaveBase() {
        if (base && base->IsOn()) {
            base->Exit();
            Step(2);
        }
    }

    Base* base = nullptr;
};

GameScene& Scene() {
    static GameScene scene;
    return scene;
}

void BM_EmptyFrame(benchmark::State& state) {
    GameScene& scene = Scene();
    scene.LeaveBase();
    for (auto _ : state) scene.engine.Step(kFrame);
}

void BM_BaseScreenFrame(benchmark::State& state) {
    GameScene& scene = Scene();
    if (!scene.EnterBase()) {
        state.SkipWithError("the base screen did not show its markers");
        return;
    }
    for (auto _ : state) scene.engine.Step(kFrame);
}

void BM_MarkerTap(benchmark::State& state) {
    GameScene& scene = Scene();
    if (!scene.EnterBase()) {
        state.SkipWithError("the base screen did not show its markers");
        return;
    }
    UIItemSelection* marker = UIBase::Instance()->Markers().front();
    RoomItem* item = marker->GetRoomItem();
    const int before = item->GetData().progress;
    // A frame between taps, untimed, as a player taps at most once a frame: what a tap starts
    // (the bar's fill, the shake) runs its course as it would.
    for (auto _ : state) {
        marker->OnButtonSelect();
        state.PauseTiming();
        scene.engine.Step(kFrame);
        state.ResumeTiming();
    }
    if (item->GetData().progress <= before || item->GetData().built)
        state.SkipWithError("the taps did not add progress to an unfinished item");
    scene.Step(2);
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaseScreenFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkerTap)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv,
                                {bench::CpuBudget("BM_BaseScreenFrame", 0.001), bench::CpuBudget("BM_MarkerTap", 0.0005), {"BM_BaseScreenFrame", "BM_EmptyFrame", 0},
                                 {"BM_MarkerTap", "BM_EmptyFrame", 0}});
}
