// The frame's cost for busy scenes: Engine::Step over 10,000 components that override Update,
// against the baseline of 10,000 plain virtual calls doing the same work.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/Ratio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

// The baseline: the same work behind a virtual call, each object allocated on its own. Outside
// an anonymous namespace and not final, so the compiler cannot see every override and has to make
// a real indirect call, as the engine's frame does.
namespace bench_frame {
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
float g_dt = 1.0f / 60.0f;
struct PlainMover : PlainBase {
    float travelled = 0;
    void Update() override { travelled += g_dt; }
};
}  // namespace bench_frame

namespace {

using bench_frame::PlainBase;
using bench_frame::PlainMover;

constexpr int kCount = 10000;
constexpr float kDt = 1.0f / 60.0f;

struct Mover : engine::Component {
    float travelled = 0;
    void Update() override { travelled += engine::Time::DeltaTime(); }
};

void BM_Plain10kVirtual(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> movers;
    for (int i = 0; i < kCount; ++i) movers.push_back(std::make_unique<PlainMover>());
    for (auto _ : state) {
        for (auto& m : movers) m->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Plain10kVirtual);

void BM_Frame10kUpdate(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kCount; ++i) engine::GameObject::Create("Mover").AddComponent<Mover>();
    engine.Step(kDt);  // the Starts
    for (auto _ : state) {
        engine.Step(kDt);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Frame10kUpdate);

}  // namespace

BENCH_MAIN_WITH_RATIOS({"BM_Frame10kUpdate", "BM_Plain10kVirtual", 3})
