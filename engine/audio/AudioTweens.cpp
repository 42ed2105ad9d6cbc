/*
 * Builds tweens that read and write a live value through a getter and a setter; these hold bare
 * pointers, so each tween takes that same object as its target and is dropped once it is gone.
 */
#include "engine/audio/AudioTweens.h"

namespace engine::AudioTweens {

Tween SetFloat(AudioMixer& mixer, std::string name, float end, float duration) {
    AudioMixer* m = &mixer;
    return Tweens::To([m, name] {
                          float value = 0;
                          m->GetFloat(name, value);
                          return value;
                      },
                      [m, name](float v) { m->SetFloat(name, v); }, end, duration)
        .SetTarget(m);
}

Tween Fade(AudioSource& source, float end, float duration) {
    AudioSource* s = &source;
    return Tweens::To([s] { return s->volume; }, [s](float v) { s->volume = v; }, end, duration).SetTarget(s);
}

}  // namespace engine::AudioTweens
