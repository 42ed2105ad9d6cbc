/*
 * Registers the mission components directly and passes the weekly, winter, story and shop ones on
 * to their own functions; the reset follows the same four groups.
 */
#include "meta/MetaComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "meta/missions/Contracts.h"
#include "meta/missions/UIContractItem.h"
#include "meta/missions/UIContracts.h"
#include "meta/shops/ShopsComponents.h"
#include "meta/weekly/WeeklyComponents.h"
#include "meta/story/StoryComponents.h"
#include "meta/winter/WinterComponents.h"

void RegisterMetaComponents() {
    ENGINE_REGISTER(Contracts, UIContracts, UIContractItem);
    ENGINE_METHODS(UIContracts, Hide, OnPlayButton, OnSecretMissionInfo);
    ENGINE_METHODS(UIContractItem, OnClaimButton);
    RegisterWeeklyComponents();
    RegisterWinterComponents();
    RegisterStoryComponents();
    RegisterShopsComponents();
}

// The mission classes have no call here: their state sits in component members and stored records.
void ResetMetaStatics() {
    ResetWeeklyStatics();
    ResetWinterStatics();
    ResetStoryStatics();
    ResetShopsStatics();
}
