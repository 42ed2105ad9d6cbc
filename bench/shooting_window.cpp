// One frame of a busy shooting window against that frame's own physics step alone. The scene: the
// hero, 8 armed enemies tracking him, 20 bullets in flight through their row, 2 enemies falling as
// ragdolls, on a floor. Each run plays 30 frames of 0.02 s (one fixed step each) and is then built
// again with the clock paused. Target: at most 2x.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Boot.h"
#include "bench/Ratio.h"
#include "combat/core/Projectile.h"
#include "combat/enemies/HumanEnemy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sdk/Sdk.h"
#include "game/Game.h"
#include "level/hero/Player.h"

namespace {

constexpr int kEnemies = 8;
constexpr int kBullets = 20;
constexpr int kFallen = 2;
constexpr int kFrames = 30;
constexpr float kDt = 0.02f;

struct Window {
    std::vector<engine::GameObject*> objects;

    void Build() {
        engine::GameObject& floor = engine::GameObject::Create("Floor");
        floor.GetTransform().SetPosition({8, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().size = {40, 1, 10};
        objects.push_back(&floor);
        engine::GameObject* hero = engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/Player"));
        objects.push_back(hero);
        Player* player = hero->GetComponent<Player>();
        const auto enemy = engine::Resources::Load<engine::Template>("Enemies/Enemy");
        ModelVariations::Variant armed;
        armed.gun = WeaponType::Pistol;
        for (int i = 0; i < kEnemies + kFallen; ++i) {
            engine::GameObject* made = engine::Instantiate(enemy.get());
            made->GetTransform().SetPosition({4.0f + 1.5f * float(i), 0, 0});
            made->GetTransform().SetEulerAngles({0, 180, 0});
            HumanEnemy& e = *made->GetComponent<HumanEnemy>();
            e.SetLives(1e6f);
            e.SetVariant(armed, 0);
            e.SetPlayer(player);
            e.Track();
            if (i >= kEnemies) e.Kill();  // the ragdolls fall from the first frame
            objects.push_back(made);
        }
        const auto bullet = engine::Resources::Load<engine::Template>("Prefabs/Projectiles/Bullet");
        engine::GameObject& barrel = engine::GameObject::Create("Barrel");
        objects.push_back(&barrel);
        for (int i = 0; i < kBullets; ++i) {
            barrel.GetTransform().SetPosition({1, 0.2f + 0.09f * float(i), 0});
            engine::GameObject* o = engine::Instantiate(bullet.get());
            engine::Layers::SetRecursively(*o, engine::Layers::NameToLayer("PlayerProjectile"));
            o->GetComponent<Projectile>()->Shoot(barrel, {1, 0, 0}, hero, 1);
            objects.push_back(o);
        }
    }
    void Clear() {
        for (engine::GameObject* o : objects) engine::DestroyImmediate(o);
        objects.clear();
    }
};

void Run(benchmark::State& state, bool wholeFrame) {
    engine::Engine engine{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
    bench::BootGame();
    engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/GameResources"));
    engine.Step(kDt);
    Window window;
    for (auto _ : state) {
        state.PauseTiming();
        window.Build();
        engine.Step(kDt);  // starts and places what was built, outside the measure
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            if (wholeFrame) engine.Step(kDt);
            else engine::PhysicsWorld::Get().Step(kDt);
        }
        state.PauseTiming();
        window.Clear();
        engine.Step(kDt);
        state.ResumeTiming();
    }
    // CPU per frame in microseconds (the time of the runs over their frames, times 1e6).
    state.counters["us_per_frame"] = benchmark::Counter(double(state.iterations()) * kFrames * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Sdk::Shutdown();
}

void BM_PhysicsStepAlone(benchmark::State& state) { Run(state, false); }
void BM_ShootingWindowFrame(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_PhysicsStepAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShootingWindowFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_MAIN_WITH_RATIOS({"BM_ShootingWindowFrame", "BM_PhysicsStepAlone", 2.0})
