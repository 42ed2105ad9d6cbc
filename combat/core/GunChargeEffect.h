#pragma once
// A glow on a gun model while the hero aims: `onTargettingEffect` is shown while a shooting
// window is open and restarted after every trigger pull; `offTargettingEffect` flashes for
// `offTimer` seconds (scaled) when aiming ends. Toggling off twice flashes once.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"

class GunChargeEffect : public engine::Component {
public:
    engine::Ref<engine::GameObject> onTargettingEffect;
    engine::Ref<engine::GameObject> offTargettingEffect;
    float offTimer = 0.2f;
    ENGINE_FIELDS(onTargettingEffect, offTargettingEffect, offTimer)

    void Toggle(bool on);
    void StartTargetting() { Toggle(true); }
    void FinishTargetting();
    void Shoot();
    bool IsOn() const { return _on; }

private:
    bool _on = false;
};
