/*
 * Shows and hides a screen by switching its object, with analytics on opening and one-shot
 * callbacks around closing.
 */
#include "screens/UIPanel.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/GameServices.h"
#include "screens/UIController.h"

void UIPanel::Show() {
    GetGameObject().SetActive(true);
    const std::string screen = ScreenName(type);
    engine::Log::Info("screen: ", screen);
    AnalyticsLogger::LogScreenOpened(screen);
}

void UIPanel::Hide() {
    // The member is emptied before the call, so a callback that calls Hide again does not run
    // itself twice.
    if (auto close = std::exchange(onClose, nullptr)) close();
    onClose = nullptr;
    GetGameObject().SetActive(false);
    // Must follow the deactivation, or the controller would still count this panel as open.
    if (UIController* controller = UIController::Instance()) controller->OnPanelChange();
    if (auto closed = std::exchange(onClosed, nullptr)) closed();
}

void UIPanel::Restart(bool save) {
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetInteractable(false);
    GameServices::Restart(save);
}
