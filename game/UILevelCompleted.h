#pragma once
// Stand-in for the level-complete screen, to be replaced by the level-end screens' own code: when
// shown it clears the freeze flag and sets the time scale to 1, and a tap anywhere claims, which
// restarts the game scene with the store flushed.
#include "engine/core/Ref.h"
#include "screens/UIPanel.h"

class Level;

class UILevelCompleted : public UIPanel {
public:
    engine::Ref<Level> level;  // the level just won (same scene)

    void SetLevel(Level* won);
    void Show() override;
    void Claim() { Restart(true); }
};
