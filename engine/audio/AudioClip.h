#pragma once
// A sound clip: 16-bit samples, one or two channels, at its own rate. A clip asset is a WAV file
// (PCM of 8, 16, 24 or 32 bits, or 32-bit float) or a JSON sound description that is synthesised
// when loaded (engine/audio/Synth.h); "X.wav" wins over "X.json". A field of type
// shared_ptr<AudioClip> takes either a resource path or a description written in place.
// A description is checked when loaded and its samples are made on a worker thread in load order
// (start-up does not wait for them; on the null output, which plays none, they are not queued);
// the first use of a clip not yet made makes it on the spot. Main thread only, save for that worker.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/FieldTraitsFwd.h"

namespace engine {

class AudioClip {
public:
    static constexpr std::array<std::string_view, 2> Extensions{".wav", ".json"};
    // Null, with an error naming the asset and what is wrong, when the file does not read.
    static std::shared_ptr<AudioClip> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);

    // Interleaved samples; a clip with no frames is refused (null).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples, int channels,
                                                  int frequency);
    // -1..1 floats, clipped.
    static std::shared_ptr<AudioClip> FromFloats(std::string name, const std::vector<float>& samples, int channels,
                                                 int frequency);
    // A WAV file's bytes; null with `error` set when they are not a WAV this reads.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::string_view bytes, std::string& error);
    // A description's sound, made on the worker; null with `error` set when it does not read.
    static std::shared_ptr<AudioClip> FromDescription(std::string name, const Json& description, std::string& error);

    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    int Frames() const { return frames_; }
    float Length() const { return float(Frames()) / float(frequency_); }
    const std::vector<std::int16_t>& Samples() const {
        if (pending_) Settle();
        return samples_;
    }
    // Where it came from: its resource path, or empty for a clip described in place.
    const std::string& ResourcePath() const { return resourcePath_; }
    // The description it was synthesised from (null for recordings), kept for writing it back.
    const Json& Description() const;

    // The output's buffer of these samples, made on first use; 0 on the null output. Reversed: to
    // be played backwards.
    unsigned Buffer(bool reversed = false) const;

private:
    friend struct FieldTraits<std::shared_ptr<AudioClip>>;
    struct Pending;  // samples still being made from a description
    void Settle() const;  // takes the made samples (making them here when the worker has not begun)

    std::string name_;
    mutable std::vector<std::int16_t> samples_;
    int channels_;
    int frequency_;
    int frames_;
    mutable std::shared_ptr<Pending> pending_;
    std::string resourcePath_;
    std::shared_ptr<const Json> description_;  // null for recordings
    mutable unsigned buffers_[2] = {0, 0};
    mutable std::uint32_t generation_ = 0;  // the output the buffers belong to
};

// A resource path ("Audio/Clips/shot") or a sound description written in place ({"wave": ...}).
template <> struct FieldTraits<std::shared_ptr<AudioClip>> {
    static bool Read(const Json& j, std::shared_ptr<AudioClip>& v, FieldReader& r);
    static Json Write(const std::shared_ptr<AudioClip>& v);
};

}  // namespace engine
