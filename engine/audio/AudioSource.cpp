/*
 * Plays clips through OpenAL voices: a main voice for each source and one more for each one-shot.
 * Begin sets a voice up and puts its source in a shared list; UpdateAll walks that list and has
 * Sync send whatever changed since the last update. A voice with id 0 (the null output, or no
 * OpenAL source to be had) keeps time by its own position instead, so that it still ends. A source
 * stays in the list until it is destroyed, even while silent.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AlApi.h"
#include "engine/audio/Audio.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kHeldPitch = 1e-3f;  // below this a source holds still
constexpr float kMaxGain = 4;        // a source's volume times its group's, at most

// The lift a voice's gain takes: a 2D mono clip plays centred, at OpenAL's pan level.
float Lift(const AudioClip& clip, bool flat) { return flat && clip.Channels() == 1 ? al::Calls().centreLift : 1; }

// A 2D voice: a stereo clip goes straight to the speakers, side to side; a mono clip plays once,
// unspatialised at the listener (Sync keeps it there), so OpenAL mixes one channel, not two
// equal copies. A placed voice is spatialised as OpenAL does by default.
void SetFlat(unsigned id, const AudioClip& clip, bool flat) {
    alSourcei(id, AL_DIRECT_CHANNELS_SOFT, flat && clip.Channels() == 2 ? AL_TRUE : AL_FALSE);
    if (al::Calls().spatializeSwitch) alSourcei(id, AL_SOURCE_SPATIALIZE_SOFT, flat ? AL_FALSE : AL_AUTO_SOFT);
    // The cap is raised by the same lift as the gain, so the limit stays at kMaxGain before the
    // lift, flat or placed.
    alSourcef(id, AL_MAX_GAIN, kMaxGain * Lift(clip, flat));
}

// In no fixed order, since Delist fills a gap with the last entry. A listed source's
// playback_.slot is its index here.
std::vector<AudioSource*>& Enlisted() {
    static std::vector<AudioSource*> list;
    return list;
}

bool RealOutput() { return !Audio::IsNull(); }

}  // namespace

AudioSource::~AudioSource() {
    Release(playback_.main);
    for (Voice& v : playback_.shots) Release(v);
    // The list holds bare pointers, so a source left in it would dangle at the next UpdateAll.
    Delist();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Enlist() {
    if (playback_.slot >= 0) return;
    playback_.slot = int(Enlisted().size());
    Enlisted().push_back(this);
}

// Takes constant time: with slots 0, 1 and 2 in use and slot 0 leaving, the source from slot 2
// moves to slot 0. When the leaving source is itself the last, it is written over itself and
// popped, so its slot may become -1 only at the end.
void AudioSource::Delist() {
    auto& list = Enlisted();
    if (playback_.slot < 0) return;
    AudioSource* last = list.back();
    list[std::size_t(playback_.slot)] = last;
    last->playback_.slot = playback_.slot;
    list.pop_back();
    playback_.slot = -1;
}

// An empty clip is also the mark by which UpdateAll removes a finished one-shot.
void AudioSource::Release(Voice& voice) {
    if (voice.id && RealOutput()) alDeleteSources(1, &voice.id);
    voice.id = 0;
    voice.playing = false;
    voice.clip.reset();
}

void AudioSource::Begin(Voice& voice, const std::shared_ptr<AudioClip>& what, float scale, bool looping) {
    Audio::Attach();
    Enlist();
    if (voice.clip != what) voice.clip = what;  // a replay of the same clip keeps its count as it is
    voice.scale = scale;
    voice.playing = true;
    voice.paused = false;
    voice.looping = looping;
    const float p = std::clamp(pitch, -3.0f, 3.0f);
    voice.held = std::abs(p) < kHeldPitch;
    voice.reversed = p < 0;
    // A backward voice starts at the clip's end and runs down to 0, as its negative pitch takes
    // time away.
    voice.position = voice.reversed ? what->Length() : 0;
    if (!RealOutput()) return;
    if (!voice.id) {
        // Clears any older error, so that the check below answers for alGenSources alone.
        alGetError();
        alGenSources(1, &voice.id);
        if (alGetError() != AL_NO_ERROR) voice.id = 0;  // out of voices: this one keeps time silently
        if (!voice.id) return;
        // Positions are relative to the listener, so Sync has to bring world positions into
        // listener space itself.
        alSourcei(voice.id, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    voice.flat = spatialBlend <= 0;
    // OpenAL refuses a new buffer on a source that is playing or paused, and a replay reuses the
    // old source.
    alSourceStop(voice.id);
    alSourcei(voice.id, AL_BUFFER, ALint(what->Buffer(voice.reversed)));
    SetFlat(voice.id, *what, voice.flat);
    alSourcei(voice.id, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    alSourcef(voice.id, AL_REFERENCE_DISTANCE, std::max(0.01f, minDistance));
    alSourcef(voice.id, AL_MAX_DISTANCE, std::max(minDistance, maxDistance));
    // Gain, pitch and place get values outside their usual ranges, so the Sync below sees a change
    // and sends them before the voice is heard.
    voice.gain = voice.alPitch = -1;
    voice.place = Vector3(1e30f);
    voice.group = nullptr;
    voice.groupRevision = 0;
    Sync(voice, 0);
    if (!voice.held) alSourcePlay(voice.id);
}

// Needs a voice that has a clip. Without an id it moves the voice's own clock by dt; with one, dt
// is unused and OpenAL is given only the values that differ from those last sent.
void AudioSource::Sync(Voice& voice, float dt) {
    const float p = std::clamp(pitch, -3.0f, 3.0f);
    const bool held = std::abs(p) < kHeldPitch;
    // A pitch near 0 has no useful direction, so a held voice keeps the one it had.
    const bool reversed = held ? voice.reversed : p < 0;
    const float length = voice.clip->Length();
    if (!voice.id) {
        if (&voice == &playback_.main) voice.looping = loop;
        if (reversed != voice.reversed) voice.position = length - voice.position;
        voice.reversed = reversed;
        voice.held = held;
        if (held) return;
        voice.position += double(dt) * p;
        if (voice.position >= 0 && voice.position <= length) return;
        // The floor wraps at both ends: in a 2 s clip, 2.5 becomes 0.5 and -0.5 becomes 1.5. A
        // clip of length 0 ends instead, which avoids a division by zero.
        if (voice.looping && length > 0) voice.position -= std::floor(voice.position / length) * length;
        else voice.playing = false;
        return;
    }
    const unsigned id = voice.id;
    const bool flat = spatialBlend <= 0;
    if (flat != voice.flat) {
        SetFlat(id, *voice.clip, voice.flat = flat);
        voice.gain = -1;  // its lift changed
    }
    if (reversed != voice.reversed) Rebuffer(voice, reversed, held);
    const AudioMixerGroup* group = outputAudioMixerGroup.get();
    const float gain = mute ? 0.0f : volume * voice.scale * (group ? group->Gain() : 1.0f);
    // voice.gain keeps the value before the lift, so a changed lift alone would go unnoticed here
    // without the reset above. OpenAL takes no negative gain, hence the floor at 0.
    if (gain != voice.gain) alSourcef(id, AL_GAIN, std::max(0.0f, voice.gain = gain) * Lift(*voice.clip, flat));
    // OpenAL has no negative pitch: the direction lies in the buffer, so only the size is sent.
    const float alPitch = std::max(std::abs(p), kHeldPitch);
    if (alPitch != voice.alPitch) alSourcef(id, AL_PITCH, voice.alPitch = alPitch);
    if (held != voice.held) {
        if (held) alSourcePause(id);
        else alSourcePlay(id);
        voice.held = held;
    }
    Vector3 place(0.0f);
    // A flat voice stays at the origin, which is the listener. At a blend of 0.5, an object at (4,
    // 0, 6) in listener space is placed at (2, 0, -3).
    if (spatialBlend > 0) {
        const Vector3 local = Vector3(Audio::WorldToListener() * Vector4(GetTransform().Position(), 1.0f));
        place = local * std::min(spatialBlend, 1.0f);
        place.z = -place.z;  // the output looks along -z
    }
    if (place != voice.place) alSource3f(id, AL_POSITION, place.x, place.y, (voice.place = place).z);
    const std::uint32_t revision = group ? group->Revision() : 0;
    // The revision catches a change in the group or its parents, the pointer a switch to another
    // group with the same revision. EFX copies a filter's values when it is attached, so a changed
    // filter must be attached again.
    if (group != voice.group || revision != voice.groupRevision) {
        alSourcei(id, AL_DIRECT_FILTER, ALint(group ? group->Filter() : AL_FILTER_NULL));
        voice.group = group;
        voice.groupRevision = revision;
    }
    // One-shots keep looping off, or OpenAL would never report them as ended and they would never
    // be released.
    if (&voice == &playback_.main && loop != voice.looping) alSourcei(id, AL_LOOPING, (voice.looping = loop) ? AL_TRUE : AL_FALSE);
}

void AudioSource::Rebuffer(Voice& voice, bool reversed, bool held) {
    const unsigned id = voice.id;
    const float length = voice.clip->Length();
    float offset = 0;
    // Read before the stop, since a stopped source reports offset 0.
    alGetSourcef(id, AL_SEC_OFFSET, &offset);
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, ALint(voice.clip->Buffer(reversed)));
    // The same moment lies as far from the other end: 0.5 s into a 2 s clip goes on at 1.5 s.
    alSourcef(id, AL_SEC_OFFSET, std::clamp(length - offset, 0.0f, length));
    if (!held) alSourcePlay(id);
    voice.reversed = reversed;
}

bool AudioSource::VoicePlaying(const Voice& voice) const {
    if (!voice.playing) return false;
    // OpenAL can't answer for these: a voice without an id is ended by Sync, and a held one is
    // paused there, which would look like an end.
    if (!voice.id || voice.held) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(voice.id, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void AudioSource::Play() {
    // Without a clip, Play still ends whatever was playing, one-shots included.
    if (!clip) {
        Stop();
        return;
    }
    Begin(playback_.main, clip, 1, loop);
}

// The main voice keeps its OpenAL source and clip for the next Play, while one-shots give theirs
// up. Clearing paused makes a later UnPause do nothing.
void AudioSource::Stop() {
    Voice& m = playback_.main;
    if (m.id && RealOutput()) alSourceStop(m.id);
    m.playing = m.paused = false;
    for (Voice& v : playback_.shots) Release(v);
    playback_.shots.clear();
}

// Pauses the main voice only; one-shots run on. UpdateAll skips a main voice that isn't playing,
// so a silent voice's clock stands still too.
void AudioSource::Pause() {
    Voice& m = playback_.main;
    if (!VoicePlaying(m)) return;
    if (m.id) alSourcePause(m.id);
    m.playing = false;
    m.paused = true;
}

void AudioSource::UnPause() {
    Voice& m = playback_.main;
    if (!m.paused) return;
    m.paused = false;
    m.playing = true;
    if (m.id && !m.held) alSourcePlay(m.id);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& what, float volumeScale) {
    if (!what) return;
    Begin(playback_.shots.emplace_back(), what, volumeScale, false);
}

bool AudioSource::IsPlaying() const { return VoicePlaying(playback_.main); }

float AudioSource::Time() const {
    const Voice& m = playback_.main;
    if (!m.clip) return 0;
    if (!m.id) return float(m.position);
    const float length = m.clip->Length();  // read here only: the null output's answer needs no clip
    float offset = 0;
    alGetSourcef(m.id, AL_SEC_OFFSET, &offset);
    // OpenAL counts through the buffer as it is played, so 0.5 s into a reversed 2 s clip gives
    // 1.5.
    return m.reversed ? length - offset : offset;
}

void AudioSource::SetTime(float seconds) {
    Voice& m = playback_.main;
    if (!m.clip) return;
    const float length = m.clip->Length();
    seconds = std::clamp(seconds, 0.0f, length);
    m.position = seconds;
    if (m.id) alSourcef(m.id, AL_SEC_OFFSET, m.reversed ? length - seconds : seconds);
}

void AudioSource::UpdateAll(float dt) {
    // A source may be destroyed by nothing here, so the list holds still while it is walked.
    for (AudioSource* source : Enlisted()) {
        Playback& p = source->playback_;
        if (p.main.playing) {
            if (source->VoicePlaying(p.main)) source->Sync(p.main, dt);
            else p.main.playing = false;
        }
        for (Voice& shot : p.shots) {
            if (source->VoicePlaying(shot)) source->Sync(shot, dt);
            // Asked again because Sync may just have ended a silent voice by clearing playing.
            if (!shot.playing || !source->VoicePlaying(shot)) Release(shot);
        }
        // Erased only after the loop, which holds references into the vector.
        std::erase_if(p.shots, [](const Voice& v) { return !v.clip; });
    }
}

// The ids are zeroed with no call to OpenAL, so that a later Begin or Release can't hand an old id
// to another output. Sources stay listed.
void AudioSource::ForgetOutput() {
    for (AudioSource* source : Enlisted()) {
        Playback& p = source->playback_;
        p.main.id = 0;
        p.main.playing = p.main.paused = false;
        for (Voice& v : p.shots) v.id = 0;
        p.shots.clear();
    }
}

}  // namespace engine
