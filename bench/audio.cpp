// Sound. Mixing 10 s of 64 sources at once through the loopback device, frame by frame as a play
// would (the sources' update at 60 frames a second, then the frame's share of samples), reported as
// its share of those 10 s of real time. Target: at most 2%.
// A sound effect's play through the audio manager (clip choice, delay and limit checks, a pooled
// source set up and started) against the bare lookup of the effect by its catalogue name, on the
// null output. Target: at most 3x.
#include <benchmark/benchmark.h>

#include <map>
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
#include "engine/data/Json.h"
#include "foundation/AudioManager.h"
#include "foundation/SoundEffect.h"
#include "foundation/Sounds.h"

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
// With `update` false the sources are not updated per frame: the library's own mix alone.
void Mix(benchmark::State& state, bool update) {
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
    engine::Audio::Update(1.0f / 60);  // every source set up (gain, place, filter) before either loop
    for (auto _ : state) {
        for (int done = 0; done < int(kSeconds * kRate); done += kFramesPerUpdate) {
            if (update) engine::Audio::Update(1.0f / 60);
            benchmark::DoNotOptimize(engine::Audio::Render(kFramesPerUpdate).data());
        }
    }
    for (engine::AudioSource* s : sources)
        if (!s->IsPlaying()) state.SkipWithError("a source stopped");
    engine::Audio::Close();
}
void BM_Mix64SourcesFor10Seconds(benchmark::State& state) { Mix(state, true); }
// The better baseline: OpenAL's render of the same sources for the same 10 s, without the engine.
void BM_Mix64BareRender(benchmark::State& state) { Mix(state, false); }
BENCHMARK(BM_Mix64SourcesFor10Seconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix64BareRender)->Unit(benchmark::kMillisecond);

// The catalogue's 88 names, each with an effect of two short clips.
struct Catalogue {
    std::map<std::string, std::shared_ptr<SoundEffect>, std::less<>> byName;
    std::vector<std::string> names;
    Catalogue() {
        struct Names {
            std::vector<std::string>* out;
            void operator()(const char* name, const std::shared_ptr<SoundEffect>&) { out->push_back(name); }
        } visit{&names};
        Sounds().VisitFields(visit);
        for (const std::string& n : names) {
            auto e = std::make_shared<SoundEffect>(n);
            for (int i = 0; i < 2; ++i) e->clips.push_back(Clip({{"duration", 0.05}, {"freq", 400 + 50 * i}}));
            // As the catalogue's ticks are: a source is reused once the limit is reached.
            e->concurrentLimit = SoundEffect::ConcurrentLimit::RestartOldest;
            e->maxConcurrentSounds = 2;
            byName[n] = std::move(e);
        }
    }
};

void BM_LookUpEffectByName(benchmark::State& state) {
    const Catalogue catalogue;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto it = catalogue.byName.find(catalogue.names[i++ % catalogue.names.size()]);
        benchmark::DoNotOptimize(it->second.get());
    }
}
BENCHMARK(BM_LookUpEffectByName);

void BM_PlayEffectThroughTheManager(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject::Create("AudioManager").AddComponent<Veltro::AudioManager>();
    engine.Step(0.01f);
    const Catalogue catalogue;
    std::vector<SoundEffect*> effects;
    for (const std::string& n : catalogue.names) effects.push_back(catalogue.byName.find(n)->second.get());
    for (SoundEffect* e : effects) e->Play();  // the pool grows to its size once
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(effects[i++ % effects.size()]->Play());
    if (Veltro::AudioManager::Instance()->audioSources.size() > 2 * effects.size()) state.SkipWithError("the pool kept growing");
}
BENCHMARK(BM_PlayEffectThroughTheManager);

// The better baseline of a play: the same clips played on bare pooled sources (the library's own
// play, no choice of clip, no delay or limit checks).
void BM_PlayBareSource(benchmark::State& state) {
    engine::Engine engine;
    const Catalogue catalogue;
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 16; ++i) sources.push_back(&engine::GameObject::Create("S").AddComponent<engine::AudioSource>());
    engine.Step(0.01f);
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (const std::string& n : catalogue.names) clips.push_back(catalogue.byName.find(n)->second->clips[0]);
    std::size_t i = 0;
    for (auto _ : state) {
        engine::AudioSource* s = sources[i % sources.size()];
        s->clip = clips[i++ % clips.size()];
        s->Play();
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_PlayBareSource);

}  // namespace

int main(int argc, char** argv) {
    bench::Ratio share = bench::Share("BM_Mix64SourcesFor10Seconds", kSeconds, 0.02, "BM_Mix64SourcesFor10Seconds / 10 s of real time");
    share.note = "real time runs in no turn with it, so a loaded machine raises it; almost all of it is OpenAL's own mix: "
                 "the better baseline is OpenAL rendering the same sources alone, below";
    return bench::RunWithRatios(
        argc, argv,
        {share,
         {"BM_Mix64SourcesFor10Seconds", "BM_Mix64BareRender", 0},
         {"BM_PlayEffectThroughTheManager", "BM_LookUpEffectByName", 3,
          "a look-up is not what a user would do instead of a play; the better baseline is a bare source's play, below"},
         {"BM_PlayEffectThroughTheManager", "BM_PlayBareSource", 0}});
}
