#pragma once
// Stand-in for the home menu and in-level HUD (panel Gameplay), to be replaced by the HUD's own
// code: it shows itself when the scene starts, keeps what the game controller and the level
// handlers tell it (stage count, stages done, the turn into the HUD and into its end state) and
// hides its touch blocker when the game is ready. Pause toggles the time-scale pause and, when
// now paused, shows the pause panel.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "screens/UIPanel.h"

class UIChristmasEventHandler;

class UIGameplay : public UIPanel {
public:
    engine::Ref<engine::GameObject> touchBlocker;  // blocks taps until the game is ready
    engine::Ref<UIChristmasEventHandler> christmasHandler;
    std::vector<engine::Ref<engine::GameObject>> home;  // the home menu's pieces, hidden once the run starts
    template <class V> void VisitFields(V& v) {
        UIPanel::VisitFields(v);
        v("touchBlocker", touchBlocker);
        v("christmasHandler", christmasHandler);
        v("home", home);
    }
    template <class V> void VisitFields(V& v) const {
        UIPanel::VisitFields(v);
        v("touchBlocker", touchBlocker);
        v("christmasHandler", christmasHandler);
        v("home", home);
    }

    // What the HUD was told, for the screens that follow and for tests.
    int totalCheckpoints = 0;  // stage toggles shown only when above 1
    int checkpointsDone = 0;   // toggles below this index are on
    bool inGameplay = false;   // turned into the in-level HUD
    bool gameOver = false;     // turned into its end state
    int uiUpdates = 0;         // UpdateUI calls

    void Start() override;

    void GameReady();
    void UpdateUI() { ++uiUpdates; }
    void SetTotalCheckpoints(int count) { totalCheckpoints = count; }
    void OnCheckPoint(int index) { checkpointsDone = index; }
    void Pause();
    void TransitionToGameplay(bool boss);
    void TransitionToGameOver() { gameOver = true; }
};
