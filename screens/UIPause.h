#pragma once
// Stand-in for the pause screen, to be replaced by the HUD's own code: a tap anywhere (or the
// back key) resumes.
#include "foundation/TimeScaleController.h"
#include "screens/UIPanel.h"

class UIPause : public UIPanel {
public:
    void Resume() {
        if (TimeScaleController* time = TimeScaleController::Instance(); time && time->IsPaused()) time->TogglePause();
        Hide();
    }
};
