/*
 * Two lists kept by hand. One passes component types and the methods callable on them to the
 * engine's registration macros, the other writes start values into statics that outlive a scene.
 * Each ends by calling its widget counterpart, so a single call covers the widgets too. A new
 * component, button method or mutable static of these screens needs its own entry here.
 */
#include "screens/ScreenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIEventFields.h"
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
    ENGINE_REGISTER(UIController, UIPanel, UIExit, UIHeader, FloatingText, BackButton, BackButtonHandler, UISettings);
    ENGINE_METHODS(UISettings, Show, Hide, OnGDPR);
    ENGINE_REGISTER(UIPause, WorldUIController, AndroidRateController, StarScript, UICheckConnection, WatchAdButton,
                    WatchAdButtonWithCooldown, AdFetchSpinner);
    ENGINE_METHODS(AndroidRateController, didSelectAndroidRateRate);
    ENGINE_METHODS(UIPanel, Show, Hide);
    ENGINE_METHODS(UIExit, OnYes, OnNo);
    ENGINE_METHODS(UIController, OnBack, ToggleDebug);
    ENGINE_METHODS(BackButton, LocalBack);
    ENGINE_METHODS(UIPause, OnResume, OnHome);
    ENGINE_METHODS(AndroidRateController, Later);
    RegisterWidgetComponents();
}

void ResetScreenStatics() {
    // debugEnabled is a reference to Debugger::enabled, so this line switches off the debug tools'
    // own flag.
    UIController::debugEnabled = false;
    UIExit::quitRequested = false;
    BackButtonHandler::actions().clear();
    UIPause::ResetStatics();
    ResetWidgetStatics();
}
