// Advancing 10,000 live tweens by one frame against the baseline in the same run: a plain loop
// that moves 10,000 floats along the same ease. Target: the tweens at most 4x the baseline.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Ratio.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"

namespace {

constexpr int kCount = 10000;
constexpr float kFrame = 1.0f / 60;
constexpr float kDuration = 2;

// The baseline: what each tween does, written out for plain floats.
void BM_PlainFloatsOneFrame(benchmark::State& state, engine::Ease ease) {
    struct Value {
        float time, from, to, value;
    };
    std::vector<Value> values(kCount);
    for (int i = 0; i < kCount; ++i) values[i] = {float(i % 100) * 0.01f, 0, float(i), 0};
    for (auto _ : state) {
        for (Value& v : values) {
            v.time += kFrame;
            if (v.time >= kDuration) v.time -= kDuration;
            v.value = v.from + (v.to - v.from) * engine::EaseValue(ease, v.time / kDuration);
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
}

// 10,000 float tweens (getter and setter on plain values, looping forever), one engine frame each.
void BM_TweensOneFrame(benchmark::State& state, engine::Ease ease) {
    engine::Engine engine;
    std::vector<float> values(kCount, 0.0f);
    for (int i = 0; i < kCount; ++i) {
        float* v = &values[std::size_t(i)];
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, float(i), kDuration).SetEase(ease).SetLoops(-1);
    }
    engine.Step(kFrame);
    for (auto _ : state) {
        engine.Step(kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    if (engine::Tweens::ActiveCount() != kCount) state.SkipWithError("tweens ended");
}

// For reference: the same count of transform moves (a target check and a Transform write each).
void BM_TransformTweensOneFrame(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kCount; ++i) {
        engine::Transform& t = engine::GameObject::Create("T").GetTransform();
        engine::TransformTweens::Move(t, {float(i), 1, 0}, kDuration).SetEase(engine::Ease::OutQuad).SetLoops(-1);
    }
    engine.Step(kFrame);
    for (auto _ : state) engine.Step(kFrame);
}

BENCHMARK_CAPTURE(BM_PlainFloatsOneFrame, OutQuad, engine::Ease::OutQuad)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TweensOneFrame, OutQuad, engine::Ease::OutQuad)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainFloatsOneFrame, InOutSine, engine::Ease::InOutSine)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TweensOneFrame, InOutSine, engine::Ease::InOutSine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransformTweensOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN_WITH_RATIOS({"BM_TweensOneFrame/OutQuad", "BM_PlainFloatsOneFrame/OutQuad", 4},
                       {"BM_TweensOneFrame/InOutSine", "BM_PlainFloatsOneFrame/InOutSine", 4})
