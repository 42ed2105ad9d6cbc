// What building the base costs: the whole default tower of ten furnished rooms (nine rooms with
// their gates of key locks, the basement, walls and roof, every room's record made) from the
// shipped templates, as the first entry builds it, with the first frame's starts (animators bound,
// the locks' scale-ins begun). The baseline is loading an empty scene, built in turns with the
// tower by the runner, so a slow spell of a shared machine slows both alike. Target: the tower
// takes under 20 ms of main-thread CPU time; its ratio to the empty load is reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "base/Base.h"
#include "bench/Boot.h"
#include "bench/Ratio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/Resources.h"
#include "engine/sdk/Sdk.h"

namespace {

constexpr double kTargetMs = 20;

struct Bench {
    engine::Engine engine{engine::Engine::Settings{SLOWMO_ASSET_DIR, true}};
    std::vector<std::shared_ptr<engine::Template>> rooms;
    std::shared_ptr<engine::Template> wall, roof;

    Bench() {
        engine::Log::SetStderr(false);
        bench::BootGame();
        engine::SceneManager::Register("BenchEmpty", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("BenchEmpty");
        // The templates the game scene names, loaded with it before any entry.
        for (const char* name : {"Quenbolt", "PUBG", "Ninja", "GTA", "Batman", "Robinhood", "RickAndMorty",
                                 "HarryPotter", "Halo", "Basement"})
            rooms.push_back(engine::Resources::Load<engine::Template>(std::string("Prefabs/Base/Rooms/Room_") + name));
        wall = engine::Resources::Load<engine::Template>("Prefabs/Base/Wall");
        roof = engine::Resources::Load<engine::Template>("Prefabs/Base/Roof");
    }
    ~Bench() { engine::Sdk::Shutdown(); }
    bool Ok() const {
        return wall && roof && std::all_of(rooms.begin(), rooms.end(), [](const auto& r) { return bool(r); });
    }
    // A new player's tower, built and its first frame started; null when it did not build ten rooms.
    engine::GameObject* BuildTower() {
        engine::GameObject& object = engine::GameObject::Create("Base");
        object.SetActive(false);
        Base& base = object.AddComponent<Base>();
        base.roomPrefabs = rooms;
        base.wallPrefab = wall;
        base.roofPrefab = roof;
        base.addWallToBasement = true;
        object.SetActive(true);
        base.Initialize();
        engine.Step(0);
        const bool built = std::count(base.rooms.begin(), base.rooms.end(), nullptr) == 0 && base.rooms.size() == 10;
        return built ? &object : nullptr;
    }
    void LoadEmpty() {
        engine::SceneManager::LoadScene("BenchEmpty");
        engine.Step(0);
    }
    // The tower and its record gone, outside the timing: the next build is a new player's again.
    void Clear(engine::GameObject* tower) {
        if (tower) engine::DestroyImmediate(tower);
        engine::Engine::Store().DeleteKey(std::string(Base::DATA_KEY));
        engine.Step(0);
    }
};

std::size_t Count(const engine::GameObject& o) {
    std::size_t n = 1;
    for (int i = 0; i < o.ChildCount(); ++i) n += Count(o.ChildAt(i));
    return n;
}

void BM_BuildTower(benchmark::State& state) {
    Bench bench;
    if (!bench.Ok()) {
        state.SkipWithError("the base's shipped templates did not load");
        return;
    }
    for (auto _ : state) {
        engine::GameObject* built = bench.BuildTower();
        state.PauseTiming();
        if (!built) {
            state.SkipWithError("the tower did not build ten rooms");
            state.ResumeTiming();
            break;
        }
        state.counters["towerObjects"] = double(Count(*built));
        bench.Clear(built);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTower)->Unit(benchmark::kMicrosecond);

void BM_EmptySceneLoad(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) bench.LoadEmpty();
}
BENCHMARK(BM_EmptySceneLoad)->Unit(benchmark::kMicrosecond);

bench::Ratio TowerCpuBudget() {
    bench::Ratio r = bench::Share("BM_BuildTower", kTargetMs / 1000, 1, "tower build CPU / 20 ms", true);
    r.cpu = true;
    return r;
}

}  // namespace

BENCH_MAIN_WITH_RATIOS(TowerCpuBudget(), {"BM_BuildTower", "BM_EmptySceneLoad", 0, "an empty scene: what a level load costs at the least"})
