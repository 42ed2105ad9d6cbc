#pragma once
// Press feedback. ButtonScale shrinks its target (content_sprite, else its own object) to
// scaleTo x the scale it had at the press, while the button on its object is interactable, and
// puts the recorded scale back on release whatever the button's state. ButtonHoldEffect also
// shows `activatable` while held, and reacts only while the button is interactable: a button
// that turns non-interactable while held keeps its pressed look until the next press.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/PointerEvents.h"

class ButtonScale : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Vector3 start_scale{0, 0, 0};
    engine::Ref<engine::GameObject> content_sprite;
    float scaleTo = 0.9f;
    ENGINE_FIELDS(start_scale, content_sprite, scaleTo)

    void OnPointerDown(engine::PointerEventData&) override { OnHold(); }
    void OnPointerUp(engine::PointerEventData&) override { OnRelease(); }
    virtual void OnHold();
    virtual void OnRelease();

protected:
    engine::Transform& Target() const;
    bool ButtonInteractable() const;  // false without a button
    bool ButtonLive() const;          // enabled and interactable
};

class ButtonHoldEffect : public ButtonScale {
public:
    engine::Ref<engine::GameObject> activatable;
    ENGINE_FIELDS_BASE(ButtonScale, activatable)

    void OnHold() override;
    void OnRelease() override;
};
