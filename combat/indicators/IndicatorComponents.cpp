/*
 * Registers the indicator and stones power components and exposes ThanosPowerButton's Activate as
 * a method the HUD's click can call by name. The statics reset covers the button's run state,
 * which is shared by all buttons and not cleared when one is destroyed.
 */
#include "combat/indicators/IndicatorComponents.h"

#include "combat/indicators/BulletIndicator.h"
#include "combat/indicators/GloveGun.h"
#include "combat/indicators/InfinityProjectileCreator.h"
#include "combat/indicators/ThanosPower.h"
#include "combat/indicators/ThanosPowerButton.h"
#include "combat/indicators/UIStoneBullet.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"

void RegisterIndicatorComponents() {
    ENGINE_REGISTER(FillerBulletIndicator, BasicBulletIndicator, StoneBulletIndicator, UIStoneBullet, GloveGun,
                    InfinityProjectileCreator, ThanosPowerButton, ThanosPower);
    ENGINE_METHODS(ThanosPowerButton, Activate);
}

void ResetIndicatorStatics() { ThanosPowerButton::ResetStatics(); }
