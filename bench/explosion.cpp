// The frame a barrel goes off among 30 loose bodies and 5 enemies: its explosion and area damage
// (the sphere query, the threats' damage and reactions, the pushes) against the same sphere query
// and pushes in bare physics. No physics step is measured on either side. Target: at most 2x.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Boot.h"
#include "bench/Ratio.h"
#include "combat/enemies/HumanEnemy.h"
#include "combat/hazards/Explosive.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sdk/Sdk.h"
#include "game/Game.h"

namespace {

constexpr int kBodies = 30;
constexpr int kEnemies = 5;
constexpr float kDt = 0.02f;

struct Scene {
    Explosive* barrel = nullptr;

    void Build() {
        const int environment = engine::Layers::NameToLayer("Environment");
        for (int i = 0; i < kBodies; ++i) {
            engine::GameObject& box = engine::GameObject::Create("Crate");
            box.SetLayer(environment);
            box.GetTransform().SetPosition({-2.0f + 0.8f * float(i % 6), 0.5f + 0.6f * float(i / 6), 0.5f});
            box.AddComponent<engine::Rigidbody>().useGravity = false;
            box.AddComponent<engine::BoxCollider>().size = {0.4f, 0.4f, 0.4f};
        }
        const auto enemy = engine::Resources::Load<engine::Template>("Enemies/Enemy");
        for (int i = 0; i < kEnemies; ++i) {
            engine::GameObject* made = engine::Instantiate(enemy.get());
            made->GetTransform().SetPosition({-2.0f + 1.0f * float(i), 0, -1});
            made->GetComponent<HumanEnemy>()->SetLives(1e9f);  // they survive every blast
        }
        engine::GameObject& o = engine::GameObject::Create("Barrel");
        o.SetLayer(engine::Layers::NameToLayer("Explodable"));
        o.AddComponent<engine::SphereCollider>().radius = 0.4f;
        barrel = &o.AddComponent<Explosive>();
        barrel->radius = 4;
    }
};

void Run(benchmark::State& state, bool game) {
    engine::Log::SetStderr(false);  // each blast logs a line; the terminal is not part of the frame
    engine::Engine engine{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
    bench::BootGame();
    engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/GameResources"));
    Scene scene;
    scene.Build();
    engine.Step(kDt);  // starts and places what was built
    Explosive& barrel = *scene.barrel;
    const engine::Vector3 centre = barrel.GetTransform().Position();
    const int environment = engine::Layers::NameToLayer("Environment");
    for (auto _ : state) {
        if (game) {
            barrel.Explode();
            benchmark::DoNotOptimize(barrel.AreaDamageEnemies(centre));
        } else {
            for (engine::Collider* c : engine::Physics::OverlapSphere(centre, barrel.radius))
                if (engine::Rigidbody* body = c->attachedRigidbody(); body && c->GetGameObject().Layer() == environment)
                    body->AddExplosionForce(barrel.power, centre, barrel.radius, 2);
        }
    }
    engine::Sdk::Shutdown();
}

void BM_BareOverlapAndForces(benchmark::State& state) { Run(state, false); }
void BM_BarrelExplosion(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_BareOverlapAndForces)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarrelExplosion)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN_WITH_RATIOS({"BM_BarrelExplosion", "BM_BareOverlapAndForces", 2.0})
