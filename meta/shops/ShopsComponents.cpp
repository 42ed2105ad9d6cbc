#include "meta/shops/ShopsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "meta/shops/ShopLists.h"
#include "meta/shops/UIChestRoom.h"
#include "meta/shops/UISecretShop.h"
#include "meta/shops/UISuitcase.h"
#include "meta/shops/UIShop.h"
#include "meta/shops/UIShopitem.h"

void RegisterShopsComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UIShop>("UIShop");
    ComponentRegistry::Register<UIShopitem>("UIShopitem");
    ComponentRegistry::Register<UISuitcase>("UISuitcase");
    ComponentRegistry::Register<UIChestRoom>("UIChestRoom");
    ComponentRegistry::Register<UISecretShop>("UISecretShop");
    ComponentRegistry::Register<UIBonusShop>("UIBonusShop");
    using engine::EventMethods;
    EventMethods::Register<UIShop>("UIShop", "Hide", &UIShop::Hide);
    EventMethods::Register<UIShopitem>("UIShopitem", "OnClick", &UIShopitem::OnClick);
    EventMethods::Register<UISuitcase>("UISuitcase", "OnOpen", &UISuitcase::OnOpen);
    EventMethods::Register<UIChestRoom>("UIChestRoom", "Hide", &UIChestRoom::Hide);
    EventMethods::Register<UISecretShop>("UISecretShop", "Hide", &UISecretShop::Hide);
    EventMethods::Register<UIBonusShop>("UIBonusShop", "Hide", &UIBonusShop::Hide);
}

void ResetShopsStatics() {
    ShopLists::ResetStatics();
    UIChestRoom::OnCaseOpened.Clear();
}
