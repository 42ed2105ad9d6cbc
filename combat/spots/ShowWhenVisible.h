#pragma once
// Switches a character's `off` object with the visibility of a renderer on this object, when the
// remote disabling_characters_outside_screen_enabled is 1: off while unseen, back (with the
// nearest animator's "TurnOn") once seen. Otherwise it only sets "TurnOn" when it starts.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/render/Renderer.h"

class ShowWhenVisible : public engine::Component, public engine::VisibilityReceiver {
public:
    engine::Ref<engine::GameObject> off;
    ENGINE_FIELDS(off)

    static bool CanOptimize();
    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    void TurnOn();
};
