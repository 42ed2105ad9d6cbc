/*
 * Keeps the enabled listeners in one list, in the order they were enabled, so that the
 * longest-enabled one is current.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<AudioListener*>& Live() {
    static std::vector<AudioListener*> live;
    return live;
}
}  // namespace

void AudioListener::OnEnable() { Live().push_back(this); }
void AudioListener::OnDisable() { std::erase(Live(), this); }
AudioListener* AudioListener::Current() { return Live().empty() ? nullptr : Live().front(); }

}  // namespace engine
