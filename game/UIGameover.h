#pragma once
// Stand-in for the game-over screen, to be replaced by the level-end screens' own code: a tap
// anywhere retries (the game scene restarts without saving). OnSkipSelected is raised when the
// level skip is earned with a rewarded advert; the stand-in offers no skip.
#include "engine/core/Event.h"
#include "screens/UIPanel.h"

class UIGameover : public UIPanel {
public:
    static inline engine::Event<> OnSkipSelected;

    void Retry() { Restart(false); }
};
