// Building a level of six patterns (start, a stored middle of four, finish: the record read and
// written, the sets instanced, chained, floors fitted, checkpoints numbered, spawns seeded)
// against instantiating the same six templates under a root alone, the two alternated build by
// build. Both are destroyed in batches, outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/Ratio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "engine/render/RenderComponents.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "game/Game.h"
#include "level/patterns/Level.h"

namespace {

constexpr int kBatch = 20;  // roots destroyed together, outside the timing
constexpr double kTarget = 1.5;  // building at most this many times instancing
const std::vector<std::string> kMiddle{"p_one", "p_two", "p_three", "p_four"};

// A pattern shaped like the game's: three segments (the second with a shooting window, the third
// with a checkpoint), each carrying a floor with its mesh and two props: sixteen objects.
engine::Json PatternJson(const std::string& name) {
    using engine::Json;
    auto mesh = [](const char* objectName, Json position) {
        return Json{{"name", objectName}, {"position", position}, {"components", Json::array({{{"type", "MeshRenderer"}, {"mesh", "Cube"}}})}};
    };
    Json children = Json::array();
    for (int i = 0; i < 3; ++i) {
        Json components = Json::array({{{"type", "PathSegment"}},
                                       {{"type", "BezierSpline"},
                                        {"points", Json::array({{0, 0, 0}, {3, 0.5, 0}, {7, 0.5, 0}, {10, 0, 0}})},
                                        {"modes", Json::array({1, 1})}}});
        if (i == 1) components.push_back({{"type", "ShootingMod"}});
        if (i == 2) components.push_back({{"type", "CheckPointMod"}});
        Json floor = {{"name", "Floor"},
                      {"scale", {10, 1, 5}},
                      {"components", Json::array({{{"type", "Floor"}, {"fillToBottom", true}}})},
                      {"children", Json::array({mesh("Mesh", {0.5, -0.5, 0})})}};
        children.push_back({{"name", "Segment" + std::to_string(i)},
                            {"components", components},
                            {"children", Json::array({floor, mesh("Crate", {4, 0.5, 2}), mesh("Pillar", {8, 2, -2})})}});
    }
    return {{"name", name}, {"components", Json::array({{{"type", "PathSegmentSet"}}})}, {"children", children}};
}

struct World {
    engine::Engine engine{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
    GameResources* catalogue = nullptr;
    std::vector<GameResources::TemplatePtr> templates;  // in path order

    World() {
        engine::Log::SetStderr(false);
        engine::RegisterRenderComponents();
        game::RegisterComponents();
        // The shipped catalogue (its pages as the game has them), with the bench's patterns for the path.
        if (engine::GameObject* made = engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/GameResources")))
            catalogue = made->GetComponent<GameResources>();
        if (!catalogue) return;
        catalogue->starts = {"b_start"};
        catalogue->finishes = {"b_finish"};
        std::vector<std::string> names{"Start/b_start"};
        names.insert(names.end(), kMiddle.begin(), kMiddle.end());
        names.push_back("Finish/b_finish");
        for (const std::string& name : names) {
            auto pattern = engine::Template::FromJson(PatternJson(name), "Bench/" + name);
            catalogue->patternMapByName[name] = pattern;
            templates.push_back(pattern);
        }
        Var::SetLevel(9);
    }
    bool Ok() const {
        if (!catalogue || templates.size() != 2 + kMiddle.size()) return false;
        for (const auto& t : templates)
            if (!t) return false;
        return true;
    }
    engine::GameObject& InstantiateSix() {
        engine::GameObject& root = engine::GameObject::Create("Level");
        for (const auto& pattern : templates) engine::Instantiate(pattern, &root.GetTransform());
        return root;
    }
    // A lost level rebuilt: the stored seed and middle, so every build is the same.
    void StoreLostLevel() {
        Level::LevelData record;
        record.seed = 5131;
        record.path = kMiddle;
        Var::SaveData(record, Level::LEVEL_DATA);
    }
    // The level's root, or null (destroyed) when it did not place six sets.
    engine::GameObject* BuildLevel() {
        engine::GameObject& root = engine::GameObject::Create("Level");
        Level& level = root.AddComponent<Level>();
        level.Init();
        if (level.GetPath().size() == 6) return &root;
        engine::DestroyImmediate(&root);
        return nullptr;
    }
    void EndBatch(benchmark::State& state, std::vector<engine::GameObject*>& built, bool inLoop = true) {
        if (inLoop) state.PauseTiming();
        for (engine::GameObject* o : built) engine::Destroy(o);
        built.clear();
        engine.Step(0);
        bench::SettleHeap();
        if (inLoop) state.ResumeTiming();
    }
};

// The level and the bare instancing in turns, each timed on its own, so that a slow spell of a
// shared machine slows both alike: run as two benchmarks one after the other, one turn's ratio
// ranged from 0.9 to 2.5 on this machine, as its speed changed between them.
void BM_BuildLevelInTurns(benchmark::State& state) {
    World world;
    if (!world.Ok()) {
        state.SkipWithError("a pattern template did not build");
        return;
    }
    world.StoreLostLevel();
    std::vector<engine::GameObject*> built;
    double seconds[2] = {0, 0};  // instancing, level
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto start = Clock::now();
        built.push_back(&world.InstantiateSix());
        seconds[0] += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        engine::GameObject* root = world.BuildLevel();
        seconds[1] += std::chrono::duration<double>(Clock::now() - start).count();
        if (!root) {
            state.SkipWithError("the level did not place six sets");
            break;
        }
        built.push_back(root);
        if (built.size() >= kBatch) world.EndBatch(state, built);
    }
    world.EndBatch(state, built, false);
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["instanceUs"] = 1e6 * seconds[0] / n;
    state.counters["levelUs"] = 1e6 * seconds[1] / n;
}
BENCHMARK(BM_BuildLevelInTurns)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv,
                                {bench::Counters("BM_BuildLevelInTurns", "levelUs", "instanceUs", kTarget,
                                                 "BM_BuildLevelInTurns: level of six patterns / instancing them")});
}
