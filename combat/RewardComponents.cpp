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
    using engine::ComponentRegistry;
    ComponentRegistry::Register<FillerBulletIndicator>("FillerBulletIndicator");
    ComponentRegistry::Register<BasicBulletIndicator>("BasicBulletIndicator");
    ComponentRegistry::Register<StoneBulletIndicator>("StoneBulletIndicator");
    ComponentRegistry::Register<UIStoneBullet>("UIStoneBullet");
    ComponentRegistry::Register<GloveGun>("GloveGun");
    ComponentRegistry::Register<InfinityProjectileCreator>("InfinityProjectileCreator");
    ComponentRegistry::Register<ThanosPowerButton>("ThanosPowerButton");
    ComponentRegistry::Register<ThanosPower>("ThanosPower");
    ComponentRegistry::Register<TravelingObject>("TravelingObject");
    ComponentRegistry::Register<CollectableEffect>("CollectableEffect");
    ComponentRegistry::Register<FlyingCash>("FlyingCash");
    ComponentRegistry::Register<FlyingGem>("FlyingGem");
    ComponentRegistry::Register<FlyingHammer>("FlyingHammer");
    ComponentRegistry::Register<FlyingKey>("FlyingKey");
    ComponentRegistry::Register<FlyingPuzzle>("FlyingPuzzle");
    ComponentRegistry::Register<UIWeeklyEventReward>("UIWeeklyEventReward");
    ComponentRegistry::Register<UIWeeklyEventRewardPopup>("UIWeeklyEventRewardPopup");
    engine::EventMethods::Register<UIWeeklyEventRewardPopup>("UIWeeklyEventRewardPopup", "OnClaimButton",
                                                             &UIWeeklyEventRewardPopup::OnClaimButton);
    engine::EventMethods::Register<ThanosPowerButton>("ThanosPowerButton", "Activate", &ThanosPowerButton::Activate);
}

void ResetRewardStatics() {
    ThanosPowerButton::ResetStatics();
    FlyingCash::ResetStatics();
    FlyingGem::ResetStatics();
    FlyingHammer::ResetStatics();
    FlyingKey::ResetStatics();
    FlyingPuzzle::ResetStatics();
}
