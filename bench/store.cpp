// The store's hot read against a plain hash map (the baseline, same run), and the cost of one
// flush of a typical end-of-level burst of writes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/Ratio.h"

#include "engine/core/Log.h"
#include "engine/data/KeyValueStore.h"

namespace {

constexpr int kKeys = 1000;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("Stats.Level" + std::to_string(i) + ".BestScore");
    return keys;
}

void BM_UnorderedMapGetInt(benchmark::State& state) {
    const std::vector<std::string> keys = Keys();
    std::unordered_map<std::string, int> map;
    for (int i = 0; i < kKeys; ++i) map[keys[i]] = i;
    const std::string& key = keys[kKeys / 2];
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        const auto it = map.find(key);
        benchmark::DoNotOptimize(it == map.end() ? 0 : it->second);
    }
}
BENCHMARK(BM_UnorderedMapGetInt);

void BM_StoreGetInt(benchmark::State& state) {
    const std::vector<std::string> keys = Keys();
    engine::KeyValueStore store;
    for (int i = 0; i < kKeys; ++i) store.SetInt(keys[i], i);
    const std::string& key = keys[kKeys / 2];
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        benchmark::DoNotOptimize(store.GetInt(key));
    }
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreFlush1000(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bench-store-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const std::vector<std::string> keys = Keys();
    {
        std::optional<engine::KeyValueStore> store = engine::KeyValueStore::Open(dir / "save.db");
        if (!store) {
            state.SkipWithError("cannot open the store");
            return;
        }
        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            ++round;
            for (int i = 0; i < kKeys; ++i) {
                // A mix of the three types, as a save holds.
                if (i % 3 == 0) store->SetInt(keys[i], round + i);
                else if (i % 3 == 1) store->SetFloat(keys[i], float(round) * 0.5f);
                else store->SetString(keys[i], R"({"stars":3,"round":)" + std::to_string(round) + "}");
            }
            state.ResumeTiming();
            if (!store->Flush()) state.SkipWithError("flush failed");
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreFlush1000)->Unit(benchmark::kMillisecond);

}  // namespace

// No target: the read is reported against the bare map; the flush is a reference figure.
BENCH_MAIN_WITH_RATIOS({"BM_StoreGetInt", "BM_UnorderedMapGetInt", 0})
