#pragma once
// A screen's answer to the device's back key. Enabled, it pushes its action on the back-key stack
// (BackButtonHandler); disabled, it removes it: so the back button enabled last answers the key.
// An action with no listeners wired in the scene gets one when the object is created: LocalBack
// when buttonToCall is set, else DefaultAction (which swallows the key).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class BackButton : public engine::Component {
public:
    engine::Ref<engine::Button> buttonToCall;  // may be empty
    engine::UIEvent<> action;
    ENGINE_FIELDS(buttonToCall, action)

    // After a successful press, takes the action off the stack until the next enable.
    void Finish(bool success);
    // Presses buttonToCall when it is set, active and interactable, then Finish(true).
    void LocalBack();
    void DefaultAction() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
