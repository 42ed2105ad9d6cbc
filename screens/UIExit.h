#pragma once
// The quit-confirmation panel (ids QuitGame and Back): yes quits, no hides.
#include "engine/core/Event.h"
#include "screens/UIPanel.h"

class UIExit : public UIPanel {
public:
    // Raised by OnYes: the program ends its run on it.
    static inline engine::Event<> OnQuitRequested;

    void OnYes();
    void OnNo() { Hide(); }
};
