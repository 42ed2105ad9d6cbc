#pragma once
// Controls that take presses (buttons, toggles): interactable or not (also through canvas groups
// above), with a colour transition on a target graphic (default: the graphic on the same object)
// between the normal, pressed and disabled colours. Transitions are instant. The flag changes only
// through SetInteractable, which re-tints at once (a canvas group's change re-tints through its own
// SetInteractable).
#include "engine/data/FieldList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    ENGINE_FIELDS(normalColor, highlightedColor, pressedColor, selectedColor, disabledColor, colorMultiplier, fadeDuration)
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition : int { None, ColorTint };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    // Its own flag and every canvas group above.
    bool IsInteractable() const;
    bool Interactable() const { return interactable; }  // its own flag alone
    void SetInteractable(bool value);
    bool IsPressed() const { return pressed_; }
    // Puts the target graphic's tint to the current state's colour.
    void ApplyTransition();

    void Awake() override;
    void OnEnable() override { ApplyTransition(); }
    void OnDisable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    bool interactable = true;  // the template field; written only by SetInteractable

private:
    bool pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    ENGINE_FIELDS(interactable, transition, colors, targetGraphic, onClick)

    void OnPointerClick(PointerEventData& data) override;
    // As a click: only when live and interactable.
    void Press();
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn = true;
    Ref<Graphic> graphic;  // the check mark: shown (fade alpha 1) while on
    UIEvent<bool> onValueChanged;
    ENGINE_FIELDS(interactable, transition, colors, targetGraphic, isOn, graphic, onValueChanged)

    void SetIsOn(bool value);  // tells the listeners when it changes
    void SetIsOnWithoutNotify(bool value);

    void OnEnable() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    void ShowGraphic();
};

}  // namespace engine
