#pragma once
// The pause screen (panel Pause): shown by the HUD's pause while the time scale is paused, with
// the music muffled. Resume unpauses and closes it. Home leaves the level for the home menu (the
// scene reloads without saving) and counts the exits made in a row from the same level under
// "consecutive_exits": from interstitial_after_home_restarts on, each such exit asks for the
// "ad_interstitial_pause_home" interstitial.
#include "engine/core/Event.h"
#include "screens/UIPanel.h"

class UIPause : public UIPanel {
public:
    // The level index at the last exit through Home; for the run only (not stored).
    static inline int prevLvl = 0;
    // Raised by Home once the pause is off: the game controller stops stepping the hero and camera.
    static inline engine::Event<> OnHomeSelected;

    void Show() override;
    void Hide() override;

    void OnResume();
    void OnHome();

    static void ResetStatics() { prevLvl = 0; }
};
