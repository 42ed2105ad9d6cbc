/*
 * Offers this object's action to the back key while enabled; by default that acts as a tap on a
 * chosen button.
 */
#include "screens/BackButton.h"

#include "engine/core/GameObject.h"
#include "screens/BackButtonHandler.h"

void BackButton::Awake() {
    if (action.Count() > 0) return;
    if (buttonToCall) action.AddListener([this] { LocalBack(); });
    else action.AddListener([this] { DefaultAction(); });
}

void BackButton::OnEnable() { BackButtonHandler::PushEvent(&action); }

void BackButton::OnDisable() { BackButtonHandler::PopEvent(&action); }

void BackButton::Finish(bool success) {
    if (success && action.Count() > 0) BackButtonHandler::PopEvent(&action);
}

void BackButton::LocalBack() {
    engine::Button* button = buttonToCall.Get();
    // A press that cannot be made returns before Finish, so the action stays on the stack for the
    // next key press.
    if (!button || !button->GetGameObject().ActiveInHierarchy() || !button->IsInteractable()) return;
    button->onClick.Invoke();
    Finish(true);
}
