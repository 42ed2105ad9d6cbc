/*
 * Registers the weekly board's component classes with the methods listed for them, and resets its
 * static state: the logic class resets its own, the screen's three events are cleared here.
 */
#include "meta/weekly/WeeklyComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "meta/weekly/UIDiceButton.h"
#include "meta/weekly/UIWeeklyEvent.h"
#include "meta/weekly/UIWeeklyEventDice.h"
#include "meta/weekly/UIWeeklyEventLogic.h"
#include "meta/weekly/UIWeeklyEventMap.h"
#include "meta/weekly/WeeklyBanner.h"

void RegisterWeeklyComponents() {
    ENGINE_REGISTER(UIWeeklyEventLogic, UIWeeklyEventMap, UIWeeklyEventTile, UIWeeklyEventDice,
                    UIWeeklyEventRollingView, UIWeeklyEvent, WeeklyBanner, UIDiceButton);
    ENGINE_METHODS(UIDiceButton, OnClick);
    ENGINE_METHODS(UIWeeklyEvent, OnCloseButton, OnBackButton, OnRollBasicButton, OnGemsForDiceButton,
                   OnRollNextButton, OnAutoRollToggle, SpeedUpCurrentDice);
}

void ResetWeeklyStatics() {
    UIWeeklyEventLogic::ResetStatics();
    // These events are static, so they outlive any single board object and have to be cleared
    // apart from it.
    UIWeeklyEvent::OnExitDiceGame.Clear();
    UIWeeklyEvent::OnMuffleMusic.Clear();
    UIWeeklyEvent::OnUnMuffleMusic.Clear();
}
