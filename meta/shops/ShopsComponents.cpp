#include "meta/shops/ShopsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "level/patterns/Level.h"
#include "meta/shops/ShopLists.h"
#include "meta/shops/UIChestRoom.h"
#include "meta/shops/UISecretShop.h"
#include "meta/shops/UISlots.h"
#include "meta/shops/UISlotsItem.h"
#include "meta/shops/UISuitcase.h"
#include "meta/shops/UIShop.h"
#include "meta/shops/UIShopitem.h"
#include "screens/UIController.h"

void RegisterShopsComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UIShop>("UIShop");
    ComponentRegistry::Register<UIShopitem>("UIShopitem");
    ComponentRegistry::Register<UISuitcase>("UISuitcase");
    ComponentRegistry::Register<UIChestRoom>("UIChestRoom");
    ComponentRegistry::Register<UISecretShop>("UISecretShop");
    ComponentRegistry::Register<UIBonusShop>("UIBonusShop");
    ComponentRegistry::Register<UISlots>("UISlots");
    ComponentRegistry::Register<UISlotsItem>("UISlotsItem");
    using engine::EventMethods;
    EventMethods::Register<UIShop>("UIShop", "Hide", &UIShop::Hide);
    EventMethods::Register<UIShopitem>("UIShopitem", "OnClick", &UIShopitem::OnClick);
    EventMethods::Register<UISuitcase>("UISuitcase", "OnOpen", &UISuitcase::OnOpen);
    EventMethods::Register<UIChestRoom>("UIChestRoom", "Hide", &UIChestRoom::Hide);
    EventMethods::Register<UISecretShop>("UISecretShop", "Hide", &UISecretShop::Hide);
    EventMethods::Register<UIBonusShop>("UIBonusShop", "Hide", &UIBonusShop::Hide);
    EventMethods::Register<UISlots>("UISlots", "OnFreeSpin", &UISlots::OnFreeSpin);
    EventMethods::Register<UISlots>("UISlots", "OnPaidSpin", &UISlots::OnPaidSpin);
    EventMethods::Register<UISlots>("UISlots", "OnExitButton", &UISlots::OnExitButton);
    EventMethods::Register<UISlots>("UISlots", "OnNoThanksButton", &UISlots::OnNoThanksButton);
}

// The levels ask the slot machine whether its shop stop may come (it prepares its screen and
// agrees); a scene without the screen has no such stop.
void ResetShopsStatics() {
    ShopLists::ResetStatics();
    UISlots::ResetStatics();
    Level::slotsShouldShow = [] {
        UIController* ui = UIController::Instance();
        UISlots* slots = ui ? ui->GetPanel<UISlots>(UI::Slots) : nullptr;
        return slots && slots->ShouldShow();
    };
    UIChestRoom::OnCaseOpened.Clear();
}
