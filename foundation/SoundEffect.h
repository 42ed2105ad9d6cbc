#pragma once
// A sound asset: a set of clips with a volume, a minimum delay between plays, a concurrency
// limit, a clip-choice mode, a mixer group, and an optional pitch that follows the time scale (so
// the effect sounds slowed down in slow motion). Plays go through the audio manager's pools;
// without a manager nothing plays. The clips are written in the asset as sound descriptions (or
// resource paths of WAV files); one that does not read is silent, with a warning at load.
// Main thread only.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/data/FieldTraitsFwd.h"

namespace engine {
class AudioSource;
}
namespace Veltro {
class AudioManager;
}

class SoundEffect {
public:
    enum class Mode : int { Random = 0, RandomNonLast = 1, SequentialAutoReset = 2 };
    enum class ConcurrentLimit : int { None = 0, DontPlay = 1, RestartOldest = 2 };

    float volume = 1;       // times the manager's sound volume
    float minDelay = 0;     // unscaled seconds: a play sooner after the last one is dropped
    ConcurrentLimit concurrentLimit = ConcurrentLimit::None;
    std::int32_t maxConcurrentSounds = 1;  // 0: no limit
    float sequentialResetTime = 1;         // unscaled seconds without a play that restart a sequence
    Mode mode = Mode::Random;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    std::shared_ptr<engine::AudioMixerGroup> mixerAttach;  // plain and time-pitched plays only
    bool looping = false;
    float pitch = 1;  // clamped to -3..3 when played
    bool pitchDependandOnTime = false;
    float pitchTimeMultiplier = 1;
    float minPitch = 0.1f;
    float maxPitch = 1;
    ENGINE_FIELDS(volume, minDelay, concurrentLimit, maxConcurrentSounds, sequentialResetTime, mode, clips, mixerAttach,
                  looping, pitch, pitchDependandOnTime, pitchTimeMultiplier, minPitch, maxPitch)

    // Run-time: the clip of the last play, and unscaled times of the sequence's restart and of the last play.
    std::int32_t lastIndex = -1;
    double nextResetTime = 0;
    double lastPlayTime = 0;

    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<SoundEffect> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);

    SoundEffect() = default;
    explicit SoundEffect(std::string name) : name_(std::move(name)) {}
    ~SoundEffect();  // the manager forgets it
    SoundEffect(const SoundEffect&) = delete;
    SoundEffect& operator=(const SoundEffect&) = delete;

    // Each play that passes the delay and the limit, heard or not (the debug tools, tests).
    static inline engine::Event<const SoundEffect&> OnPlayed;

    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }  // the resource path; empty when made in code

    // Chooses the clip by `mode` (a time-pitched effect takes CalculatePitch first), then Play(index).
    engine::AudioSource* Play();
    // That clip (at most the last) on a plain or time-pitched source; null when nothing plays.
    engine::AudioSource* Play(int index);
    // At a world position on a positional source, at `pitch` as given.
    void Play3D(const engine::Vector3& position, float pitch);
    void StopAll();
    // clamp(time scale x pitchTimeMultiplier, minPitch, maxPitch).
    float CalculatePitch() const;

private:
    int ChooseClip();
    // The delay, the play time and the DontPlay limit; false when this play is dropped.
    bool MayPlay();

    friend class Veltro::AudioManager;
    std::string name_;
    std::string path_;
    bool warnedEmpty_ = false;
    // The manager's sources mapped to this effect, so that its limits count only its own.
    // By Ref: a source destroyed apart from its manager reads as gone, never as freed memory.
    mutable std::vector<engine::Ref<engine::AudioSource>> handedOut_;
};

// Names a SoundEffect asset by resource path; a missing one warns once and plays nothing.
template <> struct engine::FieldTraits<std::shared_ptr<SoundEffect>> {
    static bool Read(const Json& j, std::shared_ptr<SoundEffect>& v, FieldReader& r);
    static Json Write(const std::shared_ptr<SoundEffect>& v);
};
