#include "meta/shops/ShopsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "meta/shops/ShopLists.h"
#include "meta/shops/UIShop.h"
#include "meta/shops/UIShopitem.h"

void RegisterShopsComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UIShop>("UIShop");
    ComponentRegistry::Register<UIShopitem>("UIShopitem");
    using engine::EventMethods;
    EventMethods::Register<UIShop>("UIShop", "Hide", &UIShop::Hide);
    EventMethods::Register<UIShopitem>("UIShopitem", "OnClick", &UIShopitem::OnClick);
}

void ResetShopsStatics() { ShopLists::ResetStatics(); }
