// Sound. Mixing 10 s of 64 sources at once through the loopback device, frame by frame as a play
// would (the sources' update at 60 frames a second, then the frame's share of samples), reported as
// its share of those 10 s of real time. Target: at most 2%.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/Ratio.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

constexpr int kRate = 48000;
constexpr float kSeconds = 10;
constexpr int kFramesPerUpdate = kRate / 60;

std::shared_ptr<engine::AudioClip> Clip(const engine::Json& description) {
    engine::SynthDescription d;
    std::string error;
    engine::Synth::Read(description, d, error);
    return engine::AudioClip::FromFloats("bench", engine::Synth::Render(d), 1, d.rate);
}

// 64 looping sources of three clips: every other one placed in the world, pitches from 0.5 to
// 2 (resampled), a third of them through a muffled group (filtered).
void BM_Mix64SourcesFor10Seconds(benchmark::State& state) {
    engine::Engine engine;
    engine::Audio::Settings settings;
    settings.output = engine::Audio::Output::Loopback;
    settings.frequency = kRate;
    if (engine::Audio::Open(settings) != engine::Audio::Output::Loopback) {
        state.SkipWithError("no loopback output");
        return;
    }
    std::string error;
    const auto mixer = engine::AudioMixer::FromJson(
        engine::Json::parse(R"({"groups": [{"name": "Master"}, {"name": "Music", "lowPass": 300, "highPass": 100}]})"),
        "bench", error);
    const std::shared_ptr<engine::AudioMixerGroup> music(mixer, mixer->FindGroup("Music"));
    const std::shared_ptr<engine::AudioClip> clips[] = {
        Clip({{"wave", "noise"}, {"freq", 12000}, {"duration", 0.3}, {"decay", 0.1}}),
        Clip({{"wave", "square"}, {"freq", 880}, {"freqEnd", 1760}, {"duration", 0.2}}),
        Clip({{"wave", "saw"}, {"notes", "C3 E3 G3 C4"}, {"step", 0.25}})};
    engine::GameObject::Create("Ear").AddComponent<engine::AudioListener>();
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 64; ++i) {
        engine::AudioSource& s = engine::GameObject::Create("S").AddComponent<engine::AudioSource>();
        s.clip = clips[i % 3];
        s.loop = true;
        s.volume = 1.0f / 64;
        s.pitch = 0.5f + 1.5f * float(i) / 63;
        s.spatialBlend = i % 2 ? 1.0f : 0.0f;
        s.GetTransform().SetPosition({float(i % 8) - 4, 0, float(i / 8) + 1});
        if (i % 3 == 0) s.outputAudioMixerGroup = music;
        s.Play();
        sources.push_back(&s);
    }
    for (auto _ : state) {
        for (int done = 0; done < int(kSeconds * kRate); done += kFramesPerUpdate) {
            engine::Audio::Update(1.0f / 60);
            benchmark::DoNotOptimize(engine::Audio::Render(kFramesPerUpdate).data());
        }
    }
    for (engine::AudioSource* s : sources)
        if (!s->IsPlaying()) state.SkipWithError("a source stopped");
    engine::Audio::Close();
}
BENCHMARK(BM_Mix64SourcesFor10Seconds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double seconds = reporter.Seconds("BM_Mix64SourcesFor10Seconds"); seconds > 0) {
        const double share = seconds / kSeconds;
        std::printf("BM_Mix64SourcesFor10Seconds / 10 s of real time = %.2f%% (target at most 2%%)%s\n", share * 100,
                    share > 0.02 ? "  MISSED" : "");
    }
    benchmark::Shutdown();
    return 0;
}
