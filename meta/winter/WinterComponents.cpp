#include "meta/winter/WinterComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "meta/winter/ChristmasGift.h"
#include "meta/winter/UIChristmasEventHandler.h"
#include "meta/winter/UIChristmasPromo.h"
#include "meta/winter/UIChristmasUnlockPromo.h"
#include "meta/winter/UIPresent.h"
#include "meta/winter/WinterEvent.h"

void RegisterWinterComponents() {
    using engine::ComponentRegistry;
    using engine::EventMethods;
    ComponentRegistry::Register<UIChristmasEventHandler>("UIChristmasEventHandler");
    ComponentRegistry::Register<UIPresent>("UIPresent");
    ComponentRegistry::Register<UIChristmasPromo>("UIChristmasPromo");
    ComponentRegistry::Register<UIChristmasUnlockPromo>("UIChristmasUnlockPromo");
    ComponentRegistry::Register<ChristmasGift>("ChristmasGift");
    ComponentRegistry::Register<GiftToken>("GiftToken");
    EventMethods::Register<UIPresent>("UIPresent", "OnClick", &UIPresent::OnClick);
    EventMethods::Register<UIChristmasPromo>("UIChristmasPromo", "Hide", &UIChristmasPromo::Hide);
    EventMethods::Register<UIChristmasUnlockPromo>("UIChristmasUnlockPromo", "Hide", &UIChristmasUnlockPromo::Hide);
}

void ResetWinterStatics() {
    WinterEvent::ResetStatics();
    UIChristmasEventHandler::ResetStatics();
}
