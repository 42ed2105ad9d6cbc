// Curve evaluation against the baseline in the same run: the cubic Hermite formula written out
// for one known segment (the bare loop a user would write instead). Target: the curve at most 2x
// the baseline, in every build type. Each time is passed through bench::Opaque (see Ratio.h for why
// not DoNotOptimize: the curve was timed on a stale denormal, 30 times slower, at -O3).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Ratio.h"

#include "engine/time/Curve.h"

namespace {

constexpr int kSamples = 1000;

std::vector<float> Times(float from, float to) {
    std::vector<float> times(kSamples);
    for (int i = 0; i < kSamples; ++i) times[std::size_t(i)] = from + (to - from) * float(i) / float(kSamples - 1);
    return times;
}

const engine::CurveKey kA{0, 0, 0, 2}, kB{1, 1, -1, 0};

// The formula inline, on keys the compiler cannot fold away.
void BM_DirectHermite(benchmark::State& state) {
    const std::vector<float> times = Times(0, 1);
    engine::CurveKey a = kA, b = kB;
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    for (auto _ : state) {
        float sum = 0;
        for (const float input : times) {
            const float time = bench::Opaque(input);
            const float dt = b.time - a.time;
            const float t = (time - a.time) / dt;
            const float t2 = t * t, t3 = t2 * t;
            sum += (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * (a.outTangent * dt) +
                   (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * (b.inTangent * dt);
        }
        bench::Keep(sum);
    }
}

void BM_CurveOneSegment(benchmark::State& state) {
    const engine::Curve curve({kA, kB});
    const std::vector<float> times = Times(0, 1);
    for (auto _ : state) {
        float sum = 0;
        for (const float time : times) sum += curve.Evaluate(bench::Opaque(time));
        bench::Keep(sum);
    }
}

// For reference: a curve of eight keys (a binary search for the segment per evaluation).
void BM_CurveEightKeys(benchmark::State& state) {
    std::vector<engine::CurveKey> keys;
    for (int i = 0; i < 8; ++i) keys.push_back({float(i), float(i % 3), 0.5f, -0.5f});
    const engine::Curve curve(keys);
    const std::vector<float> times = Times(0, 7);
    for (auto _ : state) {
        float sum = 0;
        for (const float time : times) sum += curve.Evaluate(bench::Opaque(time));
        bench::Keep(sum);
    }
}

BENCHMARK(BM_DirectHermite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurveOneSegment)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurveEightKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN_WITH_RATIOS({"BM_CurveOneSegment", "BM_DirectHermite", 2})
