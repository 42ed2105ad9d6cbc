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
    ENGINE_REGISTER(UIShop, UIShopitem, UISuitcase, UIChestRoom, UISecretShop, UIBonusShop, UISlots, UISlotsItem);
    ENGINE_METHODS(UIShop, Hide);
    ENGINE_METHODS(UIShopitem, OnClick);
    ENGINE_METHODS(UISuitcase, OnOpen);
    ENGINE_METHODS(UIChestRoom, Hide);
    ENGINE_METHODS(UISecretShop, Hide);
    ENGINE_METHODS(UIBonusShop, Hide);
    ENGINE_METHODS(UISlots, OnFreeSpin, OnPaidSpin, OnExitButton, OnNoThanksButton);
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
