// The save store's hot read. Figure, in one run:
//   BM_VarGetInt / BM_StoreGetInt: Var::GetInt of a stored key against the key-value store's own
//     GetInt of the same key. Target: at most 1.3x.
//   BM_VarGetIntDefault: a key never stored, whose default is read from the remote record.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Ratio.h"
#include "engine/core/Engine.h"
#include "engine/data/KeyValueStore.h"
#include "foundation/Var.h"

namespace {

// A store holding what a save of some hours of play holds.
void FillStore(engine::KeyValueStore& store) {
    for (int i = 0; i < 60; ++i) store.SetInt("counter_" + std::to_string(i), i);
    for (int i = 0; i < 300; ++i) store.SetInt("completed_p_" + std::to_string(i) + "_1", 1);
    store.SetInt(Var::unlock_index, 3);
}

void BM_StoreGetInt(benchmark::State& state) {
    engine::Engine engine;
    FillStore(engine::Engine::Store());
    const engine::KeyValueStore& store = engine::Engine::Store();
    std::string_view key = Var::unlock_index;
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        benchmark::DoNotOptimize(store.GetInt(key));
    }
}
BENCHMARK(BM_StoreGetInt);

void BM_VarGetInt(benchmark::State& state) {
    engine::Engine engine;
    FillStore(engine::Engine::Store());
    std::string_view key = Var::unlock_index;
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        benchmark::DoNotOptimize(Var::GetInt(key));
    }
}
BENCHMARK(BM_VarGetInt);

void BM_VarGetIntDefault(benchmark::State& state) {
    engine::Engine engine;
    FillStore(engine::Engine::Store());
    std::string_view key = Var::shop_cooldown;
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        benchmark::DoNotOptimize(Var::GetInt(key));
    }
}
BENCHMARK(BM_VarGetIntDefault);

}  // namespace

BENCH_MAIN_WITH_RATIOS({"BM_VarGetInt", "BM_StoreGetInt", 1.3})
