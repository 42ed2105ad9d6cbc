/*
 * Shows one effect object while aiming and a second one briefly afterwards. The flag _on guards
 * both transitions, so repeating a call in the same state changes nothing.
 */
#include "combat/core/GunChargeEffect.h"

#include "engine/time/Tweens.h"

void GunChargeEffect::Toggle(bool on) {
    if (!on) {
        FinishTargetting();
        return;
    }
    if (_on) return;
    if (engine::GameObject* effect = onTargettingEffect.Get()) effect->SetActive(true);
    _on = true;
}

void GunChargeEffect::FinishTargetting() {
    if (!_on) return;
    if (engine::GameObject* effect = onTargettingEffect.Get()) effect->SetActive(false);
    if (engine::GameObject* flash = offTargettingEffect.Get()) {
        flash->SetActive(true);
        // The delayed call runs offTimer seconds later, when the flash may be gone, so it looks
        // the object up again through the reference.
        const engine::Ref<engine::GameObject> ref(flash);
        engine::Tweens::DelayedCall(offTimer, [ref] {
            if (engine::GameObject* f = ref.Get()) f->SetActive(false);
        }).SetTarget(this);
    }
    _on = false;
}

void GunChargeEffect::Shoot() {
    engine::GameObject* effect = onTargettingEffect.Get();
    if (!effect) return;
    // Off and on again restarts its particles.
    effect->SetActive(false);
    effect->SetActive(true);
}
