#pragma once
// The persistent audio singleton. It owns three pools of sources that only grow (plain and
// time-pitched ones on its "AUDIO_SOURCES" child, positional ones each on a child of its own),
// remembers which effect each source was last handed out for, applies the sound and music
// switches, plays the music and cross-fades it when the level type changes, and muffles the
// music while a screen is open. It follows the main camera, so that plain sources stand at the
// listener. A second manager destroys itself. Main thread only.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/render/Camera.h"

class SoundEffect;

namespace Veltro {

class AudioManager : public engine::Component {
public:
    static AudioManager* Instance() { return instance_.Get(); }

    engine::Ref<engine::AudioSource> music;  // taken from the manager's own object at start when not set
    // The music of simple and boss levels, of secret missions and of bonus levels.
    std::shared_ptr<engine::AudioClip> main, secret, bonus;
    ENGINE_FIELDS(music, main, secret, bonus)

    engine::Ref<engine::GameObject> sourcesGO;  // the "AUDIO_SOURCES" child
    std::vector<engine::Ref<engine::AudioSource>> audioSources, timeAudioSources, audioSources3D;
    // Each source handed out, with the effect it was last handed out for, in first hand-out order.
    struct Handout {
        engine::Ref<engine::AudioSource> source;
        const SoundEffect* effect;
    };
    std::vector<Handout> sourceEffectMap;
    float soundVolume = 1;         // the sound switch: 1 or 0
    float musicVolume = 1;         // the music switch: defaultMusicVolume or 0
    float defaultMusicVolume = 1;  // the music source's authored volume
    float musicFadeVolume = 1;     // the cross-fade factor
    engine::Ref<engine::Camera> _cam;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::AudioSource* GetFreeAudioSource(const SoundEffect& effect);
    engine::AudioSource* GetFreeTimeAudioSource(const SoundEffect& effect);
    engine::AudioSource* GetFreeAudioSource3D(const SoundEffect& effect);
    // Fewer of the effect's sources play than its maxConcurrentSounds (always, for 0).
    bool IsBelowConcurrentLimit(const SoundEffect& effect) const;
    // Among the effect's sources: one that does not play, else the one that has played longest.
    engine::AudioSource* GetOldestSource(const SoundEffect& effect) const;
    void StopAllSourcesOfEffect(const SoundEffect& effect);
    // The effect is going away: its sources are no longer counted as its own.
    void Forget(const SoundEffect& effect);

    // The switches. Sound reaches only the sources handed out afterwards; music is heard at once.
    void OnSoundStateChanged(bool on);
    void OnMusicStateChanged(bool on);
    void UpdateMusicVolume();
    float GetSoundVolume() const { return musicVolume * musicFadeVolume; }
    bool IsMusicMuted() const { return musicVolume < 0.001f; }
    // Fades the music out over `fade` s and, after `delay` s of unscaled time, in again with
    // `clip`; nothing when it already holds `clip`. The fades run on scaled time.
    void ChangeMusic(float delay, float fade, const std::shared_ptr<engine::AudioClip>& clip);

    // Only when the remote muffle_music_enabled is 1: kills the catalogue mixer's tweens and tweens
    // "musicVolCompensate" to `compensation` dB over 1.5 s, "musicLopass" to `lowPass` and
    // "musicHipass" to `highPass` Hz over 1 s each. Nothing without the catalogue's mixer.
    static void MuffleMusic(float lowPass, float highPass, float compensation);
    // Always: kills them and tweens the three back to -11.4 dB (0.3 s), 22000 and 10 Hz (1 s each).
    static void UnMuffleMusic();

private:
    engine::AudioSource* Hand(std::vector<engine::Ref<engine::AudioSource>>& pool, const SoundEffect& effect,
                              bool positional);
    void Map(engine::AudioSource& source, const SoundEffect& effect);
    // At the effect's limit, what GetOldestSource gives; null below it. One walk of its sources.
    engine::AudioSource* SourceToRestart(const SoundEffect& effect) const;

    std::unordered_map<const engine::AudioSource*, std::size_t> handoutOf_;  // index in sourceEffectMap
    static inline engine::Ref<AudioManager> instance_;
};

}  // namespace Veltro
