#pragma once
// Tweens of audio: a mixer's exposed parameter and a source's volume. Each has the mixer or the
// source as its target: killed by Tweens::Kill on it and dropped once it is gone.
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/Tweens.h"

namespace engine::AudioTweens {

// From the parameter's current value to `end` (an unknown name warns once and tweens nothing).
Tween SetFloat(AudioMixer& mixer, std::string name, float end, float duration);
Tween Fade(AudioSource& source, float end, float duration);

}  // namespace engine::AudioTweens
