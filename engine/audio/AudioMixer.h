#pragma once
// A mixer: a tree of groups that sources play into, with exposed parameters that the game sets by
// name (and tweens, engine/audio/AudioTweens.h). A group has a volume in dB and two cut-offs, a
// low-pass (highs above it fall away) and a high-pass (lows below it fall away); a source hears
// its group's and every parent's settings together. The cut-offs are heard through EFX filters,
// whose shelves stand at 5 kHz and 250 Hz: a cut-off sets how far the shelf falls, as a
// second-order filter at that cut-off would fall there.
//
// The asset (.json):
//   {"groups":  [{"name": "Master"}, {"name": "Music", "parent": "Master", "volume": -11.4,
//                "lowPass": 22000, "highPass": 10}, ...],
//    "exposed": [{"name": "musicLopass", "group": "Music", "property": "lowPass"}, ...]}
// A group's parent is named before it; the first group is the root. A field of type
// shared_ptr<AudioMixerGroup> names one as "<mixer resource path>:<group>".
// A mixer is an Object so that tweens can take it as their target. Main thread only.
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/FieldTraitsFwd.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    enum class Property { Volume, LowPass, HighPass };

    const std::string& Name() const { return name_; }
    AudioMixer& Mixer() const { return *mixer_; }
    AudioMixerGroup* Parent() const { return parent_; }

    float Get(Property property) const;
    void Set(Property property, float value);  // volume in dB, cut-offs in Hz

    // The whole chain up to the root: linear gain, and what its filters leave of the highs (at
    // 5 kHz) and of the lows (at 250 Hz), 0..1.
    float Gain() const;
    float GainHF() const;
    float GainLF() const;
    // Changes whenever this group or a parent changes.
    std::uint32_t Revision() const;
    // The output's filter for the chain (made on first use); 0 on the null output, without EFX
    // or when the chain lets everything through.
    unsigned Filter() const;

    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
        : mixer_(&mixer), parent_(parent), name_(std::move(name)) {}
    ~AudioMixerGroup();
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

private:
    AudioMixer* mixer_;
    AudioMixerGroup* parent_;
    std::string name_;
    float volume_ = 0;
    float lowPass_ = 22000;
    float highPass_ = 10;
    std::uint32_t revision_ = 1;
    mutable unsigned filter_ = 0;
    mutable std::uint32_t filterRevision_ = 0;
    mutable std::uint32_t generation_ = 0;
};

class AudioMixer : public Object {
public:
    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<AudioMixer> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
    // From the asset's JSON; null with `error` set when it does not read.
    static std::shared_ptr<AudioMixer> FromJson(const Json& json, std::string path, std::string& error);

    const std::string& Path() const { return path_; }
    AudioMixerGroup* FindGroup(std::string_view name);
    const std::deque<AudioMixerGroup>& Groups() const { return groups_; }

    // Exposed parameters by name. An unknown name: false, and a warning naming it (once per name).
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // Back to the value the asset gave it.
    bool ClearFloat(std::string_view name);

private:
    struct Exposed {
        std::string name;
        AudioMixerGroup* group;
        AudioMixerGroup::Property property;
        float authored;
    };
    const Exposed* Find(std::string_view name) const;

    std::string path_;
    std::deque<AudioMixerGroup> groups_;
    std::vector<Exposed> exposed_;
    mutable std::vector<std::string> warned_;
};

// "<mixer resource path>:<group>"; holds the mixer alive.
template <> struct FieldTraits<std::shared_ptr<AudioMixerGroup>> {
    static bool Read(const Json& j, std::shared_ptr<AudioMixerGroup>& v, FieldReader& r);
    static Json Write(const std::shared_ptr<AudioMixerGroup>& v);
};

}  // namespace engine
