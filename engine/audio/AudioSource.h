#pragma once
// A source: plays a clip into a mixer group, 2D or placed in the world. Its fields may be changed
// at any time; the output takes them up at the next frame's update (and at once on Play).
//
//   volume        0..1 (more is allowed, for quiet clips), times the group's gain
//   pitch         -3..3: 2 plays twice as fast and an octave up; below 0 plays backwards; 0 holds
//   spatialBlend  0: heard as it is (2D); 1: placed at the object and fading with distance past
//                 minDistance (as minDistance / distance, down to maxDistance); in between, the
//                 source stands that share of the way from the listener to the object
//
// On the null output nothing is heard, yet a source plays for as long as its clip lasts at its
// pitch (on unscaled time), so that everything that asks IsPlaying or Time behaves the same.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays its clip when enabled
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    ENGINE_FIELDS(clip, outputAudioMixerGroup, volume, pitch, loop, mute, playOnAwake, spatialBlend, minDistance,
                  maxDistance)

    AudioSource() = default;
    AudioSource(const AudioSource&) = default;  // a copy starts silent
    ~AudioSource() override;

    void OnEnable() override;
    void OnDisable() override;  // stops it

    // From the start of `clip` (nothing without one).
    void Play();
    void Stop();  // its one-shots too
    void Pause();
    void UnPause();
    // `clip` once more over whatever plays, with this source's settings, at `volumeScale`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    // Its clip is playing (or held at pitch 0); not once it ended, stopped or was paused.
    bool IsPlaying() const;
    // Seconds into the clip (counted from its end when playing backwards).
    float Time() const;
    void SetTime(float seconds);

    // The output's update of every source that has played (Audio::Update calls it).
    static void UpdateAll(float unscaledDeltaTime);
    // The output is closing: every source lets go of what it held there.
    static void ForgetOutput();

private:
    struct Voice {
        unsigned id = 0;  // the output's source; 0 on the null output
        std::shared_ptr<AudioClip> clip;
        float scale = 1;
        bool playing = false;  // started and not ended, stopped or paused
        bool paused = false;
        bool held = false;     // at pitch 0
        bool reversed = false;
        bool flat = false;     // 2D: heard as it is, not placed
        bool looping = false;
        double position = 0;   // seconds into the clip read forwards (null output)
        // What the output was last given.
        float gain = -1, alPitch = -1;
        Vector3 place{1e30f};
        std::uint32_t groupRevision = 0;
        const AudioMixerGroup* group = nullptr;
    };

    // What plays; a copied source gets none of it.
    struct Playback {
        Voice main;
        std::vector<Voice> shots;
        int slot = -1;  // in the list of sources the output updates
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) { return *this; }
    };

    void Begin(Voice& voice, const std::shared_ptr<AudioClip>& what, float scale, bool looping);
    void Sync(Voice& voice, float unscaledDeltaTime);
    // Swaps the voice's buffer for the clip read the other way, going on from the same moment.
    void Rebuffer(Voice& voice, bool reversed, bool held);
    bool VoicePlaying(const Voice& voice) const;
    static void Release(Voice& voice);
    void Enlist();
    void Delist();

    Playback playback_;
};

}  // namespace engine
