#pragma once
// The stone glove: a gun whose next shot fires a power stone. While the hero aims, it lights the
// glow of the stone that shot fires (with six bullets left, stone 0); during the stones power it
// shows its power effect.
#include <cstdint>
#include <vector>

#include "combat/core/Gun.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"

class GloveGun : public Gun {
public:
    std::vector<engine::Ref<engine::GameObject>> stoneGlows;  // one per stone colour index
    engine::Ref<engine::GameObject> powerEffect;
    bool _activeGlow = false;  // the aim is shown
    std::int32_t _bullets = 0;  // the hero's bullets left
    ENGINE_FIELDS_BASE(Gun, stoneGlows, powerEffect, _activeGlow, _bullets)

    // The stone of the shot after `bullets` left in a full magazine of six.
    static constexpr int kMagazine = 6;

    void OnWeaponToggled(bool on) override;
    void RefreshGlow();
    void OnBulletCountChanged(int count);
    void OnPowerActivated();
    void OnPowerDeactivated();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription bullets_, powerOn_, powerOff_;
};
