#pragma once
// On the hero: when the stones power starts, every living human enemy of the hero's current
// pattern dies by the power.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class ThanosPower : public engine::Component {
public:
    void OnPowerActivated();
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription power_;
};
