/*
 * Keeps the pressed and interactable state of a control and shows it as a tint, with click
 * handling for buttons and toggles on top. ApplyTransition works the colour out afresh from the
 * current state, so repeated calls do no harm.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(GetGameObject()); }

void Selectable::SetInteractable(bool value) {
    interactable = value;
    // Otherwise the control would look pressed when made interactable again.
    if (!value) pressed_ = false;
    ApplyTransition();
}

void Selectable::ApplyTransition() {
    Graphic* g = targetGraphic.Get();
    if (!g || transition != Transition::ColorTint) return;
    // Disabled wins over pressed.
    const Color c = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
    g->SetTint(c * colors.colorMultiplier);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyTransition();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not conditional on being interactable, so a press cannot stick when a canvas group is
    // switched off midway.
    pressed_ = false;
    ApplyTransition();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Toggle::SetIsOn(bool value) {
    if (isOn == value) return;
    // Stored before the listeners run: one that sets the same value again returns at once.
    isOn = value;
    ShowGraphic();
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetFadeAlpha(isOn ? 1.0f : 0.0f);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

}  // namespace engine
