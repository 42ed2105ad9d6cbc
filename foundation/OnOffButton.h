#pragma once
// The player's three switches. Each sits on a button beside an OnOffButton, shows the stored state
// whenever it is enabled and after each click, and a click inverts the stored state (Var); sound
// and music changes reach the audio manager at once, vibration is read at every haptic trigger.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"

class OnOffButton : public engine::Component {
public:
    std::string enabledSprite, disabledSprite;  // sprite resource paths
    bool useText = false;
    engine::Ref<engine::GameObject> onText, offText;
    ENGINE_FIELDS(enabledSprite, disabledSprite, useText, onText, offText)

    // The image on this object shows the enabled or disabled sprite; with useText, onText is shown
    // exactly when enabled and offText exactly when disabled.
    void UpdateSprite(bool enabled);
};

class SoundsButton : public engine::Component {
public:
    void OnEnable() override { UpdateSprite(); }
    void OnSoundsButtonClick();
    void UpdateSprite();
};

class MusicButton : public engine::Component {
public:
    void OnEnable() override { UpdateSprite(); }
    void OnMusicButtonClicked();
    void UpdateSprite();
};

class VibrateButton : public engine::Component {
public:
    void OnEnable() override { UpdateSprite(); }
    void OnVibrateButtonClick();
    void UpdateSprite();
};
