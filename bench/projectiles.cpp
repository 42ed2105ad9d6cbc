// 200 bullets in flight through our projectiles and their hit dispatch, against the same bodies
// stepped by the physics alone. Each run: 200 bullets cross a row of 20 threats (each bullet
// passes through and damages each it meets once) for 30 frames. Target: at most 2x.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Ratio.h"
#include "combat/core/Projectile.h"
#include "combat/core/Threat.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderComponents.h"
#include "game/Game.h"

namespace {

constexpr int kBullets = 200;
constexpr int kThreats = 20;
// At 1/60 s a frame this is half a second, in which a bullet at speed 50 covers 25 units.
constexpr int kFrames = 30;

void Boot() {
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    game::RegisterComponents();
    engine::Physics::LoadSettings();
}

// A row of threats across the bullets' path, each with a collider on "Enemy".
void MakeThreats() {
    for (int i = 0; i < kThreats; ++i) {
        engine::GameObject& o = engine::GameObject::Create("Threat");
        // The row runs from x = 2 to 6.75, well inside those 25 units. The colliders are 30 high,
        // so they span y from -15 to 15 and cover every firing height.
        o.GetTransform().SetPosition({2.0f + 0.25f * float(i), 0, 0});
        o.AddComponent<engine::BoxCollider>().size = {0.1f, 30, 1};
        o.SetLayer(engine::Layers::NameToLayer("Enemy"));
        // The threats are made once and hit again in each iteration, so their lives must outlast
        // the whole run.
        o.AddComponent<Threat>().lives = 1 << 30;
    }
}

// Both variants share the body and the trigger collider, so the difference in time comes from the
// Projectile component. Without gravity, and with a trigger that gets no contact response, the
// bare bullets also fly straight.
engine::Json BulletJson(bool projectile) {
    engine::Json components = engine::Json::array({{{"type", "Rigidbody"}, {"useGravity", false}},
                                                   {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.08}}});
    if (projectile) components.push_back({{"type", "Projectile"}, {"speed", 50}, {"flyDistance", 100}});
    return {{"name", "Bullet"}, {"layer", 10}, {"components", components}};
}

void Run(benchmark::State& state, bool projectiles) {
    engine::Engine engine{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
    // Component types are registered before MakeThreats adds components and before the template is
    // built from JSON.
    Boot();
    MakeThreats();
    auto bullet = engine::Template::FromJson(BulletJson(projectiles), "bench/Bullet");
    engine::GameObject& barrel = engine::GameObject::Create("Barrel");
    if (!bullet) {
        state.SkipWithError("the bullet template did not build");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<engine::GameObject*> made;
        for (int i = 0; i < kBullets; ++i) {
            // One barrel is moved for each shot, so it must be in place before Shoot receives it.
            // The heights go from -10 to 9.9 in steps of 0.1.
            barrel.GetTransform().SetPosition({0, float(i) * 0.1f - 10, 0});
            engine::GameObject* o = engine::Instantiate(bullet.get());
            if (projectiles) {
                o->GetComponent<Projectile>()->Shoot(barrel, {1, 0, 0}, nullptr, 1);
            } else {
                o->GetTransform().SetPosition(barrel.GetTransform().Position());
                // The bare bullet has no component to launch it, so it gets the same start and a
                // velocity equal to the projectile's speed by hand.
                o->GetComponent<engine::Rigidbody>()->SetVelocity({50, 0, 0});
            }
            made.push_back(o);
        }
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) engine.Step(1.0f / 60);
        state.PauseTiming();
        // The pointers date from creation, so no bullet may be destroyed during the frames.
        // Removing them at once keeps each iteration at 200.
        for (engine::GameObject* o : made) engine::DestroyImmediate(o);
        state.ResumeTiming();
    }
}

void BM_BareBullets(benchmark::State& state) { Run(state, false); }
void BM_ProjectileBullets(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_BareBullets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectileBullets)->Unit(benchmark::kMillisecond);

}  // namespace

// The limit compares whole passes: if the bare bullets took 4 ms, the projectiles could take up to
// 8.
BENCH_MAIN_WITH_RATIOS({"BM_ProjectileBullets", "BM_BareBullets", 2.0})
