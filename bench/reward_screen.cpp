// Opening the reward screen in the game scene against an empty frame of the same scene, in the same
// run.
//  - EmptyFrame: one engine frame of the game scene at its home menu.
//  - OpenRewardScreen: the level-complete screen built from its template under the canvas, shown
//    and set for the level (as the level handler does), laid out and started in its first frame:
//    the kill cash of six kills, the cards, the outfit bar and the tweens they start.
// Target: under 2 ms of CPU for the opening (the table's time column); the ratio is printed against
// the empty frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/Boot.h"
#include "bench/Ratio.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "engine/sdk/Sdk.h"
#include "foundation/Config.h"
#include "foundation/Tracker.h"
#include "game/Game.h"
#include "game/Gameplay.h"
#include "game/UILevelCompleted.h"
#include "screens/UIController.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct GameScene {
    GameScene() {
        bench::BootGame();
        Config::Load();
        engine::SceneManager::LoadScene("Gameplay");
        engine.Step(kFrame);
        engine.Step(kFrame);
        screen = engine::Resources::Load<engine::Template>("Prefabs/UI/LevelComplete");
        Tracker::previousData.Clear();
        Tracker::previousData[EnemyCategory::Default].Increase(0, 3);
        Tracker::previousData[EnemyCategory::Default].Increase(2, 2);
        Tracker::previousData[EnemyCategory::Boss].Increase(0, 1);
    }
    ~GameScene() { engine::Sdk::Shutdown(); }

    engine::Engine engine{engine::Engine::Settings{SLOWMO_ASSET_DIR, true}};
    std::shared_ptr<engine::Template> screen;
};

GameScene& Scene() {
    static GameScene scene;
    return scene;
}

void BM_EmptyFrame(benchmark::State& state) {
    GameScene& scene = Scene();
    for (auto _ : state) scene.engine.Step(kFrame);
}

void BM_OpenRewardScreen(benchmark::State& state) {
    GameScene& scene = Scene();
    UIController* ui = UIController::Instance();
    Gameplay* gameplay = Gameplay::Instance();
    if (!scene.screen || !ui || !gameplay) {
        state.SkipWithError("the game scene or the reward screen's template did not load");
        return;
    }
    for (auto _ : state) {
        engine::GameObject* built = engine::Instantiate(scene.screen.get(), &ui->GetTransform());
        auto* screen = built->GetComponent<UILevelCompleted>();
        screen->Show();
        screen->SetLevel(gameplay->level.Get());
        scene.engine.Step(kFrame);
        state.PauseTiming();
        engine::Destroy(built);
        scene.engine.Step(kFrame);
        state.ResumeTiming();
    }
}

// The better baseline: the screen's template instanced under the canvas alone, not shown, set or
// started (what building the screen costs before the game's own work on it).
void BM_InstantiateRewardScreen(benchmark::State& state) {
    GameScene& scene = Scene();
    UIController* ui = UIController::Instance();
    if (!scene.screen || !ui) {
        state.SkipWithError("the game scene or the reward screen's template did not load");
        return;
    }
    for (auto _ : state) {
        engine::GameObject* built = engine::Instantiate(scene.screen.get(), &ui->GetTransform());
        state.PauseTiming();
        engine::DestroyImmediate(built);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenRewardScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateRewardScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN_WITH_RATIOS({"BM_OpenRewardScreen", "BM_EmptyFrame", 10,
                        "an empty frame is not what a user would do instead; the better baseline is the screen's "
                        "template instanced alone, below"},
                       {"BM_OpenRewardScreen", "BM_InstantiateRewardScreen", 0})
