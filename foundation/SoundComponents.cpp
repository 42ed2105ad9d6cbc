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
    using engine::ComponentRegistry;
    using engine::EventMethods;
    ComponentRegistry::Register<Veltro::AudioManager>("AudioManager");
    ComponentRegistry::Register<OnOffButton>("OnOffButton");
    ComponentRegistry::Register<SoundsButton>("SoundsButton");
    ComponentRegistry::Register<MusicButton>("MusicButton");
    ComponentRegistry::Register<VibrateButton>("VibrateButton");
    ComponentRegistry::Register<SocialButton>("SocialButton");
    EventMethods::Register<SoundsButton>("SoundsButton", "OnSoundsButtonClick", &SoundsButton::OnSoundsButtonClick);
    EventMethods::Register<MusicButton>("MusicButton", "OnMusicButtonClicked", &MusicButton::OnMusicButtonClicked);
    EventMethods::Register<VibrateButton>("VibrateButton", "OnVibrateButtonClick", &VibrateButton::OnVibrateButtonClick);
    EventMethods::Register<SocialButton>("SocialButton", "OnClick", &SocialButton::OnClick);
}

void ResetSoundStatics() { TapticEngine::Reset(); }
