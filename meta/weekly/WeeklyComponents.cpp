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
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UIWeeklyEventLogic>("UIWeeklyEventLogic");
    ComponentRegistry::Register<UIWeeklyEventMap>("UIWeeklyEventMap");
    ComponentRegistry::Register<UIWeeklyEventTile>("UIWeeklyEventTile");
    ComponentRegistry::Register<UIWeeklyEventDice>("UIWeeklyEventDice");
    ComponentRegistry::Register<UIWeeklyEventRollingView>("UIWeeklyEventRollingView");
    ComponentRegistry::Register<UIWeeklyEvent>("UIWeeklyEvent");
    ComponentRegistry::Register<WeeklyBanner>("WeeklyBanner");
    ComponentRegistry::Register<UIDiceButton>("UIDiceButton");
    using engine::EventMethods;
    EventMethods::Register<UIDiceButton>("UIDiceButton", "OnClick", &UIDiceButton::OnClick);
    EventMethods::Register<UIWeeklyEvent>("UIWeeklyEvent", "OnCloseButton", &UIWeeklyEvent::OnCloseButton);
    EventMethods::Register<UIWeeklyEvent>("UIWeeklyEvent", "OnBackButton", &UIWeeklyEvent::OnBackButton);
    EventMethods::Register<UIWeeklyEvent>("UIWeeklyEvent", "OnRollBasicButton", &UIWeeklyEvent::OnRollBasicButton);
    EventMethods::Register<UIWeeklyEvent>("UIWeeklyEvent", "OnGemsForDiceButton", &UIWeeklyEvent::OnGemsForDiceButton);
    EventMethods::Register<UIWeeklyEvent>("UIWeeklyEvent", "OnRollNextButton", &UIWeeklyEvent::OnRollNextButton);
    EventMethods::Register<UIWeeklyEvent>("UIWeeklyEvent", "OnAutoRollToggle", &UIWeeklyEvent::OnAutoRollToggle);
    EventMethods::Register<UIWeeklyEvent>("UIWeeklyEvent", "SpeedUpCurrentDice", &UIWeeklyEvent::SpeedUpCurrentDice);
}

void ResetWeeklyStatics() {
    UIWeeklyEventLogic::ResetStatics();
    UIWeeklyEvent::OnExitDiceGame.Clear();
    UIWeeklyEvent::OnMuffleMusic.Clear();
    UIWeeklyEvent::OnUnMuffleMusic.Clear();
}
