/*
 * Reads a mixer's groups and exposed parameters from JSON and turns each group's settings into a
 * gain and, where it would be heard, an OpenAL filter. Groups form a tree: gains and shelf losses
 * multiply up through the parents, and revision counts add up, so a filter is rewritten when a
 * value on its path to the root has changed. Exposed names each lead to one property of one group.
 * Asset fields hold a pointer to a group that keeps the whole mixer alive.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/audio/AlApi.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/data/FieldList.h"
#include "engine/data/Fields.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {

constexpr float kHighShelf = 5000;  // Hz: where OpenAL Soft's low-pass shelf stands
constexpr float kLowShelf = 250;    // Hz: where its high-pass shelf stands
// A shelf that leaves more than this (within 0.2 dB, well under what an ear tells apart) is not
// heard: it is left out, so that OpenAL runs no filter for it. The open cut-offs (22 kHz, 10 Hz)
// leave 0.9987 and 0.99999, a 100 Hz high-pass 0.987.
constexpr float kUnheard = 0.977f;

// Snaps a shelf that is not heard to exactly 1, which lets Filter() compare with ==. A 200 Hz
// high-pass leaves 0.842 and stays as it is.
float Heard(float left) { return left > kUnheard ? 1.0f : std::clamp(left, 0.0f, 1.0f); }

// What a second-order (Butterworth) low-pass at `cutoff` leaves at the shelf; 1 when it is off.
float HighsLeft(float cutoff) {
    if (!(cutoff > 0)) return 0;
    // The ratio is 1 at the shelf: a 5000 Hz cut-off leaves 0.707, a 2500 Hz one 1 / sqrt(17), or
    // 0.243.
    const float r = kHighShelf / cutoff;
    return 1 / std::sqrt(1 + r * r * r * r);
}

// The mirror of HighsLeft with the ratio turned over, so a higher cut-off takes more away: 500 Hz
// leaves 0.243.
float LowsLeft(float cutoff) {
    if (!(cutoff > 0)) return 1;
    const float r = cutoff / kLowShelf;
    return 1 / std::sqrt(1 + r * r * r * r);
}

struct GroupDescription {
    std::string name;
    std::string parent;
    float volume = 0;
    float lowPass = 22000;
    float highPass = 10;
    ENGINE_FIELDS(name, parent, volume, lowPass, highPass)
};

struct ExposedDescription {
    std::string name;
    std::string group;
    std::string property;
    ENGINE_FIELDS(name, group, property)
};

struct MixerDescription {
    std::vector<GroupDescription> groups;
    std::vector<ExposedDescription> exposed;
    ENGINE_FIELDS(groups, exposed)
};

bool PropertyOf(const std::string& name, AudioMixerGroup::Property& property) {
    if (name == "volume") property = AudioMixerGroup::Property::Volume;
    else if (name == "lowPass") property = AudioMixerGroup::Property::LowPass;
    else if (name == "highPass") property = AudioMixerGroup::Property::HighPass;
    else return false;
    return true;
}

}  // namespace

AudioMixerGroup::~AudioMixerGroup() {
    // Ids from an earlier output went with it, and the same number may now belong to a different
    // filter, so the generation must match before deleting.
    if (filter_ && generation_ == Audio::Generation() && al::Calls().HasFilters()) al::Calls().DeleteFilters(1, &filter_);
}

float AudioMixerGroup::Get(Property property) const {
    switch (property) {
        case Property::Volume: return volume_;
        case Property::LowPass: return lowPass_;
        case Property::HighPass: return highPass_;
    }
    return 0;
}

void AudioMixerGroup::Set(Property property, float value) {
    // NaN would pass through the clamp and, never equal to itself, raise the revision at each
    // call.
    if (!std::isfinite(value)) return;
    float& slot = property == Property::Volume ? volume_ : property == Property::LowPass ? lowPass_ : highPass_;
    if (property == Property::Volume) value = std::clamp(value, -80.0f, 20.0f);  // -80 dB is silence
    else value = std::clamp(value, 10.0f, 22000.0f);
    // Compared after clamping: asking for 30 dB on a group already at 20 changes nothing and costs
    // no filter update.
    if (slot == value) return;
    slot = value;
    ++revision_;
}

float AudioMixerGroup::Gain() const {
    // The formula alone would give 0.0001 at -80 dB, so silence is set outright. A group at -20 dB
    // under a root at -20 dB gets 0.1 * 0.1 = 0.01.
    const float own = volume_ <= -80 ? 0.0f : std::pow(10.0f, volume_ / 20);
    return parent_ ? own * parent_->Gain() : own;
}

float AudioMixerGroup::GainHF() const { return HighsLeft(lowPass_) * (parent_ ? parent_->GainHF() : 1); }
float AudioMixerGroup::GainLF() const { return LowsLeft(highPass_) * (parent_ ? parent_->GainLF() : 1); }

// Set only raises the counts, so a change in this group or an ancestor alters the sum.
std::uint32_t AudioMixerGroup::Revision() const { return revision_ + (parent_ ? parent_->Revision() : 0); }

// Answers 0 when no filter is to be used: no filter support, no audible effect, or no id to be
// had. An id made earlier is kept meanwhile and brought up to date on its next use.
unsigned AudioMixerGroup::Filter() const {
    const al::Api& api = al::Calls();
    if (!api.HasFilters()) return 0;
    if (generation_ != Audio::Generation()) {  // made on an output that has closed
        filter_ = 0;
        // Without this the new filter could match the old revision and never receive its gains.
        filterRevision_ = 0;
        generation_ = Audio::Generation();
    }
    const float highs = Heard(GainHF()), lows = Heard(GainLF());
    if (highs == 1 && lows == 1) return 0;
    if (!filter_) {
        alGetError();
        api.GenFilters(1, &filter_);
        if (alGetError() != AL_NO_ERROR) return filter_ = 0;
        api.Filteri(filter_, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
    }
    if (filterRevision_ != Revision()) {
        api.Filterf(filter_, AL_BANDPASS_GAIN, 1.0f);
        api.Filterf(filter_, AL_BANDPASS_GAINHF, highs);  // a shelf at 1 runs no filter
        api.Filterf(filter_, AL_BANDPASS_GAINLF, lows);
        filterRevision_ = Revision();
    }
    return filter_;
}

std::shared_ptr<AudioMixer> AudioMixer::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    // A file that cannot be read becomes a null Json, which is no object, so it ends in the same
    // error report as bad text.
    const Json json = in ? ParseJson(text.str(), &error) : Json();
    if (!in) error = "cannot read " + file.string();
    auto mixer = json.is_object() ? FromJson(json, std::string(resourcePath), error) : nullptr;
    if (!mixer)
        Log::Error("Audio mixer '", resourcePath, "' does not read: ", error.empty() ? "not a JSON object" : error,
                   "; its sounds play without a group");
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const Json& json, std::string path, std::string& error) {
    MixerDescription d;
    if (!engine::FromJson(json, d, &error)) return nullptr;
    if (d.groups.empty()) {
        error = "it has no groups";
        return nullptr;
    }
    auto mixer = std::make_shared<AudioMixer>();
    mixer->path_ = std::move(path);
    for (const GroupDescription& g : d.groups) {
        AudioMixerGroup* parent = nullptr;
        if (mixer->FindGroup(g.name)) {
            error = "two groups are named '" + g.name + "'";
            return nullptr;
        }
        // The first group is the root and its `parent` is ignored; later groups without one hang
        // under it. A parent must already be in the list, so no cycle can form and the recursion
        // in Gain() ends.
        if (!mixer->groups_.empty()) {
            parent = mixer->FindGroup(g.parent.empty() ? mixer->groups_.front().Name() : g.parent);
            if (!parent) {
                error = "group '" + g.name + "' names parent '" + g.parent + "', which is not named before it";
                return nullptr;
            }
        }
        // Children and exposed parameters keep raw pointers to groups, so groups_ must not move
        // its elements as it grows.
        AudioMixerGroup& group = mixer->groups_.emplace_back(*mixer, g.name, parent);
        group.Set(AudioMixerGroup::Property::Volume, g.volume);
        group.Set(AudioMixerGroup::Property::LowPass, g.lowPass);
        group.Set(AudioMixerGroup::Property::HighPass, g.highPass);
    }
    for (const ExposedDescription& e : d.exposed) {
        AudioMixerGroup* group = mixer->FindGroup(e.group);
        AudioMixerGroup::Property property;
        if (!group || !PropertyOf(e.property, property)) {
            error = "exposed '" + e.name + "' needs a group of this mixer and a property of volume, lowPass or highPass";
            return nullptr;
        }
        // Read back from the group, so the value ClearFloat restores is the clamped one: an
        // authored 30 dB is kept as 20.
        mixer->exposed_.push_back({e.name, group, property, group->Get(property)});
    }
    return mixer;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
    for (AudioMixerGroup& g : groups_)
        if (g.Name() == name) return &g;
    return nullptr;
}

const AudioMixer::Exposed* AudioMixer::Find(std::string_view name) const {
    for (const Exposed& e : exposed_)
        if (e.name == name) return &e;
    // One warning for each name and mixer, so that repeated calls do not flood the log.
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Log::Warning("Audio mixer '", path_, "' exposes no parameter '", name, "'; add it under \"exposed\"");
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Exposed* e = Find(name);
    if (e) e->group->Set(e->property, value);
    return e != nullptr;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Exposed* e = Find(name);
    if (e) value = e->group->Get(e->property);
    return e != nullptr;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const Exposed* e = Find(name);
    if (e) e->group->Set(e->property, e->authored);
    return e != nullptr;
}

bool FieldTraits<std::shared_ptr<AudioMixerGroup>>::Read(const Json& j, std::shared_ptr<AudioMixerGroup>& v,
                                                         FieldReader& r) {
    v.reset();
    if (j.is_null()) return true;
    if (!ExpectType(j, j.is_string(), "\"<mixer path>:<group>\"", r)) return false;
    const std::string text = j.get<std::string>();
    // The last colon divides, so a mixer path may hold colons but a group name may not: "a:b:c" is
    // group c of mixer a:b.
    const auto colon = text.rfind(':');
    std::shared_ptr<AudioMixer> mixer;
    if (colon != std::string::npos && Resources::Exists<AudioMixer>(text.substr(0, colon)))
        mixer = Resources::Load<AudioMixer>(text.substr(0, colon));
    AudioMixerGroup* group = mixer && colon != std::string::npos ? mixer->FindGroup(text.substr(colon + 1)) : nullptr;
    // A sound without its group still plays: the game goes on with a warning.
    if (!group) {
        Log::Warning("Mixer group '", text, "' (", r.Where(), ") is missing; the sound plays outside any group");
        return true;
    }
    // Shares ownership of the mixer while pointing at the group inside it, so the group stays
    // valid as long as this pointer is held.
    v = std::shared_ptr<AudioMixerGroup>(mixer, group);
    return true;
}

Json FieldTraits<std::shared_ptr<AudioMixerGroup>>::Write(const std::shared_ptr<AudioMixerGroup>& v) {
    return v ? Json(v->Mixer().Path() + ":" + v->Name()) : Json();
}

}  // namespace engine
