/*
 * Hands out pooled audio sources to sound effects and runs the music's volume, cross-fade and
 * muffling. A request may reuse a source of the same effect, then takes an idle one from the pool,
 * and adds a source only when neither is found. Each pool hand-out is recorded in sourceEffectMap,
 * in its index handoutOf_ and in the effect's own handedOut_ list, and these must agree. Limits,
 * restarts and stops walk handedOut_, while the pitch update goes through the index. Effects are
 * held as raw pointers, so Forget has to run before an effect dies.
 */
#include "foundation/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "foundation/GameResources.h"
#include "foundation/SoundEffect.h"
#include "foundation/VorlixKit.h"

namespace Veltro {

void AudioManager::Awake() {
    // A duplicate leaves before touching instance_, so the first manager stays registered.
    if (instance_ && instance_.Get() != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(GetGameObject());
    if (engine::Transform* holder = GetTransform().Find("AUDIO_SOURCES")) {
        sourcesGO = &holder->GetGameObject();
    } else {
        engine::GameObject& made = engine::GameObject::Create("AUDIO_SOURCES");
        made.GetTransform().SetParent(&GetTransform(), false);
        sourcesGO = &made;
    }
    // iPhones mix in periods of 256 samples; every other platform takes 512.
    engine::Audio::Reset({engine::Device::PlatformName() == "iOS" ? 256 : 512});
}

void AudioManager::OnEnable() { _cam = engine::Camera::Main(); }

void AudioManager::Start() {
    if (!music) music = GetComponent<engine::AudioSource>();
    if (!music) return;
    defaultMusicVolume = music->volume;
    // A volume of 0 means the music was switched off before this ran, and it stays off. Otherwise
    // the authored volume replaces the initial 1: with 0.6 authored, 1 becomes 0.6.
    if (musicVolume > 0 && std::abs(musicVolume - defaultMusicVolume) > 0.01f) musicVolume = defaultMusicVolume;
    music->volume = musicVolume * musicFadeVolume;
    // Plays even at volume 0, so switching the music on later only has to change the volume.
    music->Play();
}

void AudioManager::Update() {
    if (engine::Camera* cam = _cam.Get()) GetTransform().SetPosition(cam->GetTransform().Position());
    for (const engine::Ref<engine::AudioSource>& source : timeAudioSources) {
        engine::AudioSource* s = source.Get();
        const auto it = s ? handoutOf_.find(s) : handoutOf_.end();
        if (it == handoutOf_.end()) continue;
        // The effect is null once it was forgotten; the source then keeps its last pitch.
        if (const SoundEffect* effect = sourceEffectMap[it->second].effect) s->pitch = effect->CalculatePitch();
    }
}

void AudioManager::OnDestroy() {
    // A destroyed duplicate must not clear the state of the manager in use.
    if (instance_.Get() != this) return;
    instance_ = {};
    for (const Handout& h : sourceEffectMap)  // the sources go with the manager
        if (h.effect) h.effect->handedOut_.clear();
}

void AudioManager::Map(engine::AudioSource& source, const SoundEffect& effect) {
    // The index is the size before the push: with two entries stored, a new source gets 2. Entries
    // are never erased, so stored indices stay valid.
    const auto [it, added] = handoutOf_.try_emplace(&source, sourceEffectMap.size());
    if (added) sourceEffectMap.push_back({&source, nullptr});
    Handout& h = sourceEffectMap[it->second];
    // Returning here keeps a source from being listed twice in the same effect's handedOut_.
    if (h.effect == &effect) return;
    // A source belongs to one effect at a time, so it no longer counts towards the previous
    // effect's limit.
    if (h.effect) std::erase(h.effect->handedOut_, &source);
    h.effect = &effect;
    effect.handedOut_.push_back(&source);
}

engine::AudioSource* AudioManager::Hand(std::vector<engine::Ref<engine::AudioSource>>& pool,
                                        const SoundEffect& effect, bool positional) {
    if (effect.concurrentLimit == SoundEffect::ConcurrentLimit::RestartOldest)
        if (engine::AudioSource* restarted = SourceToRestart(effect)) return restarted;
    engine::AudioSource* free = nullptr;
    // A source counts as free until it plays, so a caller that delays playback may see the same
    // one handed out again.
    for (const engine::Ref<engine::AudioSource>& s : pool)
        if (s && !s->IsPlaying()) {
            free = s.Get();
            break;
        }
    if (!free) {
        engine::GameObject* holder = sourcesGO.Get();
        // A positional source needs an object of its own to be placed independently; plain ones
        // share the holder while it exists.
        if (positional || !holder) {
            engine::GameObject& own = engine::GameObject::Create("AUDIO_SOURCE_3D");
            own.GetTransform().SetParent(&GetTransform(), false);
            holder = &own;
        }
        free = &holder->AddComponent<engine::AudioSource>();
        free->playOnAwake = false;
        if (positional) free->spatialBlend = 1;
        pool.emplace_back(free);
    }
    free->volume = soundVolume;
    Map(*free, effect);
    return free;
}

engine::AudioSource* AudioManager::GetFreeAudioSource(const SoundEffect& effect) {
    return Hand(audioSources, effect, false);
}
engine::AudioSource* AudioManager::GetFreeTimeAudioSource(const SoundEffect& effect) {
    return Hand(timeAudioSources, effect, false);
}
engine::AudioSource* AudioManager::GetFreeAudioSource3D(const SoundEffect& effect) {
    return Hand(audioSources3D, effect, true);
}

bool AudioManager::IsBelowConcurrentLimit(const SoundEffect& effect) const {
    if (effect.maxConcurrentSounds == 0) return true;
    int playing = 0;
    // Idle sources don't count. With a limit of 3, the walk ends at the third playing one.
    for (const engine::Ref<engine::AudioSource>& ref : effect.handedOut_)
        if (const engine::AudioSource* s = ref.Get(); s && s->IsPlaying() && ++playing >= effect.maxConcurrentSounds) return false;
    return true;
}

engine::AudioSource* AudioManager::GetOldestSource(const SoundEffect& effect) const {
    engine::AudioSource* oldest = nullptr;
    for (const engine::Ref<engine::AudioSource>& ref : effect.handedOut_) {
        engine::AudioSource* s = ref.Get();
        if (!s) continue;
        if (!s->IsPlaying()) return s;
        if (!oldest || s->Time() > oldest->Time()) oldest = s;
    }
    return oldest;
}

// Idle sources can't be returned on sight, because the limit is only known to be reached after the
// whole walk. With limit 2, A at 0.4 s, B at 1.1 s and C idle, C is returned; without C it is B.
// With limit 3 the result is null and Hand turns to the pool.
engine::AudioSource* AudioManager::SourceToRestart(const SoundEffect& effect) const {
    if (effect.maxConcurrentSounds == 0) return nullptr;
    int playing = 0;
    engine::AudioSource* idle = nullptr;
    engine::AudioSource* oldest = nullptr;
    float oldestTime = 0;
    for (const engine::Ref<engine::AudioSource>& ref : effect.handedOut_) {
        engine::AudioSource* s = ref.Get();
        if (!s) continue;
        if (!s->IsPlaying()) {
            if (!idle) idle = s;
            continue;
        }
        ++playing;
        if (idle) continue;  // an idle one is taken before any that plays
        if (const float time = s->Time(); !oldest || time > oldestTime) {
            oldest = s;
            oldestTime = time;
        }
    }
    if (playing < effect.maxConcurrentSounds) return nullptr;
    return idle ? idle : oldest;
}

void AudioManager::StopAllSourcesOfEffect(const SoundEffect& effect) {
    for (const engine::Ref<engine::AudioSource>& ref : effect.handedOut_)
        if (engine::AudioSource* s = ref.Get(); s && s->IsPlaying()) s->Stop();
}

void AudioManager::Forget(const SoundEffect& effect) {
    // Only the effect pointer is cleared: removing the entry would shift the indices kept in
    // handoutOf_.
    for (const engine::Ref<engine::AudioSource>& s : effect.handedOut_)
        if (const auto it = handoutOf_.find(s.Get()); it != handoutOf_.end()) sourceEffectMap[it->second].effect = nullptr;
}

void AudioManager::OnSoundStateChanged(bool on) { soundVolume = on ? 1.0f : 0.0f; }

void AudioManager::OnMusicStateChanged(bool on) {
    musicVolume = on ? defaultMusicVolume : 0.0f;
    UpdateMusicVolume();
}

// Switch and fade are separate factors, so neither overwrites the other: 0.6 at half fade gives
// 0.3, and switching off mid-fade gives 0.
void AudioManager::UpdateMusicVolume() {
    if (engine::AudioSource* m = music.Get()) m->volume = musicVolume * musicFadeVolume;
}

// The old clip plays until the delay ends, so `delay` should be at least `fade`. At normal time
// scale, delay 1 and fade 0.5 give silence from 0.5 s to 1 s and full volume at 1.5 s.
void AudioManager::ChangeMusic(float delay, float fade, const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* m = music.Get();
    if (!m || m->clip == clip) return;
    const auto fadeTo = [this](float end, float seconds) {
        engine::Tweens::To([this] { return musicFadeVolume; },
                           [this](float v) {
                               musicFadeVolume = v;
                               UpdateMusicVolume();
                           },
                           end, seconds)
            .SetTarget(this)
            .SetUnscaled(false);
    };
    fadeTo(0.0f, fade);
    engine::Tweens::DelayedCall(
        delay,
        [this, clip, fade, fadeTo] {
            // Looked up again because the source may have gone during the delay.
            engine::AudioSource* source = music.Get();
            if (!source) return;
            source->clip = clip;
            fadeTo(1.0f, fade);
            source->Play();
        },
        true)
        .SetTarget(this);
}

namespace {

engine::AudioMixer* CatalogueMixer() {
    const GameResources* catalogue = GameResources::Instance();
    return catalogue ? catalogue->mixer.get() : nullptr;
}

}  // namespace

void AudioManager::MuffleMusic(float lowPass, float highPass, float compensation) {
    if (VorlixKit::gameConfig().muffle_music_enabled != 1) return;
    engine::AudioMixer* mixer = CatalogueMixer();
    if (!mixer) return;
    // Earlier tweens would otherwise keep writing the same parameters against the new ones.
    engine::Tweens::Kill(mixer);
    engine::AudioTweens::SetFloat(*mixer, "musicVolCompensate", compensation, 1.5f);
    engine::AudioTweens::SetFloat(*mixer, "musicLopass", lowPass, 1);
    engine::AudioTweens::SetFloat(*mixer, "musicHipass", highPass, 1);
}

// Not tied to the remote setting, so a muffling already applied can be undone whatever the setting
// says now.
void AudioManager::UnMuffleMusic() {
    engine::AudioMixer* mixer = CatalogueMixer();
    if (!mixer) return;
    engine::Tweens::Kill(mixer);
    engine::AudioTweens::SetFloat(*mixer, "musicVolCompensate", -11.4f, 0.3f);
    // 22000 Hz and 10 Hz lie outside the range of hearing, so both filters let all audible sound
    // through.
    engine::AudioTweens::SetFloat(*mixer, "musicLopass", 22000, 1);
    engine::AudioTweens::SetFloat(*mixer, "musicHipass", 10, 1);
}

}  // namespace Veltro
