/*
 * Enters the types of the ammo indicators, the stones power, the pickups and the flying tokens in
 * the component registry, and puts the statics of those that keep some back to their start values.
 */
#include "combat/RewardComponents.h"

#include "combat/indicators/BulletIndicator.h"
#include "combat/pickups/CollectableEffect.h"
#include "combat/pickups/TravelingObject.h"
#include "combat/tokens/FlyingTokens.h"
#include "combat/tokens/UIWeeklyEventReward.h"
#include "combat/tokens/UIWeeklyEventRewardPopup.h"
#include "combat/indicators/GloveGun.h"
#include "combat/indicators/InfinityProjectileCreator.h"
#include "combat/indicators/ThanosPower.h"
#include "combat/indicators/ThanosPowerButton.h"
#include "combat/indicators/UIStoneBullet.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"

void RegisterRewardComponents() {
    ENGINE_REGISTER(FillerBulletIndicator, BasicBulletIndicator, StoneBulletIndicator, UIStoneBullet, GloveGun,
                    InfinityProjectileCreator, ThanosPowerButton, ThanosPower, TravelingObject, CollectableEffect,
                    FlyingCash, FlyingGem, FlyingHammer, FlyingKey, FlyingPuzzle, UIWeeklyEventReward,
                    UIWeeklyEventRewardPopup);
    // These handlers are listed by method name next to their class, so renaming one means changing
    // it here too.
    ENGINE_METHODS(UIWeeklyEventRewardPopup, OnClaimButton);
    ENGINE_METHODS(ThanosPowerButton, Activate);
}

// Six of the classes registered above are reset here. One that gains a mutable static needs its
// own ResetStatics call in this list, or its value outlives the reset.
void ResetRewardStatics() {
    ThanosPowerButton::ResetStatics();
    FlyingCash::ResetStatics();
    FlyingGem::ResetStatics();
    FlyingHammer::ResetStatics();
    FlyingKey::ResetStatics();
    FlyingPuzzle::ResetStatics();
}
