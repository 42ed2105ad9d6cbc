#pragma once
// Names the audio components for templates.
namespace engine {

void RegisterAudioComponents();

}  // namespace engine
