#pragma once
// The quit-confirmation panel (ids QuitGame and Back): yes quits, no hides.
#include "screens/UIPanel.h"

class UIExit : public UIPanel {
public:
    // Set by OnYes: the program ends its run after the frame (game::QuitRequested).
    static inline bool quitRequested = false;

    void OnYes();
    void OnNo() { Hide(); }
};
