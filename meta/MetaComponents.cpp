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
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Contracts>("Contracts");
    ComponentRegistry::Register<UIContracts>("UIContracts");
    ComponentRegistry::Register<UIContractItem>("UIContractItem");
    using engine::EventMethods;
    EventMethods::Register<UIContracts>("UIContracts", "Hide", &UIContracts::Hide);
    EventMethods::Register<UIContracts>("UIContracts", "OnPlayButton", &UIContracts::OnPlayButton);
    EventMethods::Register<UIContracts>("UIContracts", "OnSecretMissionInfo", &UIContracts::OnSecretMissionInfo);
    EventMethods::Register<UIContractItem>("UIContractItem", "OnClaimButton", &UIContractItem::OnClaimButton);
    RegisterWeeklyComponents();
    RegisterWinterComponents();
    RegisterStoryComponents();
    RegisterShopsComponents();
}

void ResetMetaStatics() {
    ResetWeeklyStatics();
    ResetWinterStatics();
    ResetStoryStatics();
    ResetShopsStatics();
}
