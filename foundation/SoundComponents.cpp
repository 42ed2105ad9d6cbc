/*
 * Registers the engine's audio components, then the game's sound, switch and social button types,
 * and then the click handlers of the four buttons. OnOffButton has no handler, since the switches
 * drive it. The reset covers the haptic state alone.
 */
#include "foundation/SoundComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "foundation/AudioManager.h"
#include "foundation/OnOffButton.h"
#include "foundation/Platform.h"
#include "foundation/TapticEngine.h"

void RegisterSoundComponents() {
    engine::RegisterAudioComponents();
    ENGINE_REGISTER(Veltro::AudioManager);
    ENGINE_REGISTER(OnOffButton, SoundsButton, MusicButton, VibrateButton, SocialButton);
    ENGINE_METHODS(SoundsButton, OnSoundsButtonClick);
    ENGINE_METHODS(MusicButton, OnMusicButtonClicked);
    ENGINE_METHODS(VibrateButton, OnVibrateButtonClick);
    ENGINE_METHODS(SocialButton, OnClick);
}

void ResetSoundStatics() { TapticEngine::Reset(); }
