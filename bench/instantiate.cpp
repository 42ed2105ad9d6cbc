// Building objects from a template against building the same objects in code: a root with 99
// children, each object with one registered component of two fields.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/Ratio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"

namespace {

// With the root this makes the 100 objects in the benchmark names; both builds loop to it, so they
// stay the same size.
constexpr int kChildren = 99;
// Copies are destroyed in batches, outside the timing, so memory stays flat.
constexpr int kBatch = 50;

// The listed fields are what the template's JSON sets by name; the hand-written build assigns the
// same two directly.
struct Part : engine::Component {
    float speed = 1;
    int hits = 0;
    ENGINE_FIELDS(speed, hits)
};

// Must mirror the tree BM_Construct100 builds, or the ratio compares different work: the root has
// hits 3, and child i sits at x = i with hits = i, so Child7 is at x 7 with 7 hits.
std::shared_ptr<engine::Template> HundredTemplate() {
    engine::Json root = {{"name", "Root"}, {"components", {{{"type", "Part"}, {"speed", 2.5}, {"hits", 3}}}}};
    engine::Json children = engine::Json::array();
    for (int i = 0; i < kChildren; ++i)
        children.push_back({{"name", "Child" + std::to_string(i)},
                            {"position", {i, 0, 0}},
                            {"components", {{{"type", "Part"}, {"speed", 2.5}, {"hits", i}}}}});
    root["children"] = children;
    return engine::Template::FromJson(root, "Bench/Hundred");
}

// Destroys what was built and lets a frame end it; untimed within the loop.
void EndBatch(benchmark::State& state, engine::Engine& engine, std::vector<engine::GameObject*>& built,
              bool inLoop = true) {
    // Timing may be paused only while the state loop runs; the call after the loop passes false
    // because the timer has already stopped.
    if (inLoop) state.PauseTiming();
    for (engine::GameObject* o : built) engine::Destroy(o);
    // Emptied so the count can reach kBatch again and no destroyed object is destroyed twice.
    built.clear();
    engine.Step(0);
    if (inLoop) state.ResumeTiming();
}

void BM_Construct100(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::GameObject*> built;
    for (auto _ : state) {
        engine::GameObject& root = engine::GameObject::Create("Root");
        Part& p = root.AddComponent<Part>();
        p.speed = 2.5f;
        p.hits = 3;
        for (int i = 0; i < kChildren; ++i) {
            engine::GameObject& child = engine::GameObject::Create("Child" + std::to_string(i), &root.GetTransform());
            child.GetTransform().SetLocalPosition({float(i), 0, 0});
            Part& c = child.AddComponent<Part>();
            c.speed = 2.5f;
            c.hits = i;
        }
        built.push_back(&root);
        if (built.size() == kBatch) EndBatch(state, engine, built);
    }
    // Takes the remainder: after 120 iterations, batches ended at 50 and 100, and 20 roots are
    // left.
    EndBatch(state, engine, built, false);
}
BENCHMARK(BM_Construct100)->Unit(benchmark::kMicrosecond);

void BM_Instantiate100(benchmark::State& state) {
    engine::Engine engine;
    // The JSON refers to the component only as "Part", so the type is registered before the
    // template is built.
    ENGINE_REGISTER(Part);
    // Built once ahead of the loop, so parsing stays out of the measured time.
    const std::shared_ptr<engine::Template> hundred = HundredTemplate();
    if (!hundred) {
        state.SkipWithError("the template did not build");
        return;
    }
    std::vector<engine::GameObject*> built;
    for (auto _ : state) {
        built.push_back(engine::Instantiate(hundred));
        if (built.size() == kBatch) EndBatch(state, engine, built);
    }
    EndBatch(state, engine, built, false);
}
BENCHMARK(BM_Instantiate100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN_WITH_RATIOS({"BM_Instantiate100", "BM_Construct100", 4})
