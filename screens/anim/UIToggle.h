#pragma once
// A pip that pops its first child in and out. Toggle stores the state and animates; TurnOn and
// TurnOff only animate. A pip pops in _delayPerIndex x its own sibling index late, so a row of
// pips lights up one after another. Unscaled time. Others extend it; nothing here is virtual.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"

class UIToggle : public engine::Component {
public:
    bool _on = true;
    float _delayPerIndex = 0.1f;
    ENGINE_FIELDS(_on, _delayPerIndex)

    engine::Ref<engine::GameObject> _child;  // the first child, taken when created

    void Toggle(bool on);
    void TurnOn();
    void TurnOff();
    bool IsOn() const { return _on; }
    void SetDelayPerIndex(float delay) { _delayPerIndex = delay; }

    void Awake() override;

    static constexpr float kPopSeconds = 0.25f;
};
