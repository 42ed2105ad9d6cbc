// The remote record and the heavy configuration. Figures, in one run:
//   BM_ReadRemoteRecord / BM_BareParse: a delivered "game_settings" text of all 188 keys read into
//     the record, against a bare nlohmann-json parse of the same text. Target: at most 2x.
//   BM_ConfigLoadDefaults: Config's once-per-process parse on the built-in texts (time only).
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "bench/Ratio.h"
#include "engine/data/Fields.h"
#include "foundation/Config.h"
#include "foundation/VorlixKitGameConfig.h"

namespace {

// Every key, as the SDK's remote configuration delivers them.
const std::string& DeliveredText() {
    static const std::string text = engine::ToJsonText(VorlixKitGameConfig{});
    return text;
}

void BM_BareParse(benchmark::State& state) {
    const std::string& text = DeliveredText();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(BM_BareParse);

void BM_ReadRemoteRecord(benchmark::State& state) {
    const std::string& text = DeliveredText();
    for (auto _ : state) {
        VorlixKitGameConfig config = VorlixKitGameConfig::Read(engine::Json::parse(text));
        benchmark::DoNotOptimize(config);
    }
}
BENCHMARK(BM_ReadRemoteRecord);

void BM_ConfigLoadDefaults(benchmark::State& state) {
    const VorlixKitGameConfig remote;
    for (auto _ : state) {
        Config config;
        config.LoadFrom(remote);
        benchmark::DoNotOptimize(config.randomizerPatterns.size());
    }
}
BENCHMARK(BM_ConfigLoadDefaults)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN_WITH_RATIOS({"BM_ReadRemoteRecord", "BM_BareParse", 2})
