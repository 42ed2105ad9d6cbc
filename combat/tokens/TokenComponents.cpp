/*
 * Registers the token and prize components, lists the popup's OnClaimButton as a method, and
 * zeroes the flock counts. Each currency has its own template instance and so its own count, hence
 * five resets.
 */
#include "combat/tokens/TokenComponents.h"

#include "combat/tokens/FlyingTokens.h"
#include "combat/tokens/UIWeeklyEventReward.h"
#include "combat/tokens/UIWeeklyEventRewardPopup.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"

void RegisterTokenComponents() {
    ENGINE_REGISTER(FlyingCash, FlyingGem, FlyingHammer, FlyingKey, FlyingPuzzle, UIWeeklyEventReward,
                    UIWeeklyEventRewardPopup);
    ENGINE_METHODS(UIWeeklyEventRewardPopup, OnClaimButton);
}

void ResetTokenStatics() {
    FlyingCash::ResetStatics();
    FlyingGem::ResetStatics();
    FlyingHammer::ResetStatics();
    FlyingKey::ResetStatics();
    FlyingPuzzle::ResetStatics();
}
