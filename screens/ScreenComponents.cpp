#include "screens/ScreenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "screens/AndroidRateController.h"
#include "screens/BackButton.h"
#include "screens/BackButtonHandler.h"
#include "screens/FloatingText.h"
#include "screens/UIController.h"
#include "screens/UIExit.h"
#include "screens/UIHeader.h"
#include "screens/UICheckConnection.h"
#include "screens/UIPanel.h"
#include "screens/UISettings.h"
#include "screens/WatchAdButton.h"
#include "screens/AdFetchSpinner.h"
#include "screens/UIPause.h"
#include "screens/WorldUIController.h"
#include "screens/widgets/WidgetComponents.h"

void RegisterScreenComponents() {
    using engine::ComponentRegistry;
    using engine::EventMethods;
    ComponentRegistry::Register<UIController>("UIController");
    ComponentRegistry::Register<UIPanel>("UIPanel");
    ComponentRegistry::Register<UIExit>("UIExit");
    ComponentRegistry::Register<UIHeader>("UIHeader");
    ComponentRegistry::Register<FloatingText>("FloatingText");
    ComponentRegistry::Register<BackButton>("BackButton");
    ComponentRegistry::Register<BackButtonHandler>("BackButtonHandler");
    ComponentRegistry::Register<UISettings>("UISettings");
    EventMethods::Register<UISettings>("UISettings", "Show", &UISettings::Show);
    EventMethods::Register<UISettings>("UISettings", "Hide", &UISettings::Hide);
    EventMethods::Register<UISettings>("UISettings", "OnGDPR", &UISettings::OnGDPR);
    ComponentRegistry::Register<UIPause>("UIPause");
    ComponentRegistry::Register<WorldUIController>("WorldUIController");
    ComponentRegistry::Register<AndroidRateController>("AndroidRateController");
    ComponentRegistry::Register<StarScript>("StarScript");
    ComponentRegistry::Register<UICheckConnection>("UICheckConnection");
    ComponentRegistry::Register<WatchAdButton>("WatchAdButton");
    ComponentRegistry::Register<WatchAdButtonWithCooldown>("WatchAdButtonWithCooldown");
    ComponentRegistry::Register<AdFetchSpinner>("AdFetchSpinner");
    EventMethods::Register<AndroidRateController>("AndroidRateController", "didSelectAndroidRateRate",
                                                  &AndroidRateController::didSelectAndroidRateRate);
    EventMethods::Register<UIPanel>("UIPanel", "Show", &UIPanel::Show);
    EventMethods::Register<UIPanel>("UIPanel", "Hide", &UIPanel::Hide);
    EventMethods::Register<UIExit>("UIExit", "OnYes", &UIExit::OnYes);
    EventMethods::Register<UIExit>("UIExit", "OnNo", &UIExit::OnNo);
    EventMethods::Register<UIController>("UIController", "OnBack", &UIController::OnBack);
    EventMethods::Register<UIController>("UIController", "ToggleDebug", &UIController::ToggleDebug);
    EventMethods::Register<BackButton>("BackButton", "LocalBack", &BackButton::LocalBack);
    EventMethods::Register<UIPause>("UIPause", "OnResume", &UIPause::OnResume);
    EventMethods::Register<UIPause>("UIPause", "OnHome", &UIPause::OnHome);
    EventMethods::Register<AndroidRateController>("AndroidRateController", "Later", &AndroidRateController::Later);
    RegisterWidgetComponents();
}

void ResetScreenStatics() {
    UIController::debugEnabled = false;
    UIExit::quitRequested = false;
    BackButtonHandler::actions().clear();
    UIPause::ResetStatics();
    ResetWidgetStatics();
}
