/*
 * Holds two inputs, whether the aim is shown and how many bullets are left, and works out the lit
 * glow again when either one is set. The subscriptions last from OnEnable to OnDisable.
 */
#include "combat/indicators/GloveGun.h"

#include "combat/indicators/PowerStones.h"
#include "level/camera/PowerEvents.h"
#include "level/hero/Player.h"

void GloveGun::OnWeaponToggled(bool on) {
    _activeGlow = on;
    RefreshGlow();
}

void GloveGun::OnBulletCountChanged(int count) {
    _bullets = count;
    RefreshGlow();
}

void GloveGun::RefreshGlow() {
    // With 5 bullets left i is 1, the second stone. A count above 6 makes i negative; that, or an
    // i past the stones, leaves `lit` at -1, which switches every glow off.
    const int i = kMagazine - _bullets;
    int lit = -1;
    if (i >= 0 && i < PowerStones::Count()) {
        const int s = PowerStones::ColorIndexAt(i);
        if (s >= 0 && _activeGlow && s < int(stoneGlows.size())) lit = s;
    }
    for (int j = 0; j < int(stoneGlows.size()); ++j)
        if (engine::GameObject* glow = stoneGlows[std::size_t(j)].Get()) glow->SetActive(j == lit);
}

void GloveGun::OnPowerActivated() {
    if (engine::GameObject* effect = powerEffect.Get()) effect->SetActive(true);
}

void GloveGun::OnPowerDeactivated() {
    if (engine::GameObject* effect = powerEffect.Get()) effect->SetActive(false);
}

void GloveGun::OnEnable() {
    bullets_ = Player::OnBulletCountChanged.Subscribe([this](int count) { OnBulletCountChanged(count); });
    powerOn_ = PowerEvents::OnPowerActivated.Subscribe([this] { OnPowerActivated(); });
    powerOff_ = PowerEvents::OnPowerDeactivated.Subscribe([this] { OnPowerDeactivated(); });
}

void GloveGun::OnDisable() {
    bullets_ = {};
    powerOn_ = {};
    powerOff_ = {};
}
