/*
 * A press records the target's scale and a release writes it back, so the two must come in pairs;
 * the derived effect puts its own button test in front of both.
 */
#include "screens/widgets/ButtonScale.h"

#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"

using namespace engine;

Transform& ButtonScale::Target() const {
    GameObject* content = content_sprite.Get();
    return content ? content->GetTransform() : GetTransform();
}

bool ButtonScale::ButtonInteractable() const {
    const Button* button = GetGameObject().GetComponent<Button>();
    return button && button->IsInteractable();
}

bool ButtonScale::ButtonLive() const {
    const Button* button = GetGameObject().GetComponent<Button>();
    return button && button->IsActiveAndEnabled() && button->IsInteractable();
}

void ButtonScale::OnHold() {
    Transform& target = Target();
    // Recorded even when the button isn't live, so that the release puts back the present scale
    // and not one from an earlier press.
    start_scale = target.LocalScale();
    if (ButtonLive()) target.SetLocalScale(start_scale * scaleTo);
}

// By default start_scale is 0 until the first hold.
void ButtonScale::OnRelease() { Target().SetLocalScale(start_scale); }

void ButtonHoldEffect::OnHold() {
    if (!ButtonInteractable()) return;
    ButtonScale::OnHold();
    if (GameObject* shown = activatable.Get()) shown->SetActive(true);
}

void ButtonHoldEffect::OnRelease() {
    if (!ButtonInteractable()) return;
    ButtonScale::OnRelease();
    if (GameObject* shown = activatable.Get()) shown->SetActive(false);
}
