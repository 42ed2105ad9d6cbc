#pragma once
// The gun shop (panel Shop, 14) that a level's shop stop opens mid-run: two guns for money (a
// pistol and an SMG, or a SUPER or Automatic gun in the special slot when its visit countdown
// allows) and one gun for a rewarded advert; a card whose category has nothing left to sell offers
// a currency for an advert instead. Buying unlocks the gun, selects it and re-arms the hero at once.
// The visit count, the two countdowns, the SUPER rotation and the purchase counters are stored.
#include <climits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "foundation/records/WeaponTypes.h"
#include "meta/shops/UIShopitem.h"
#include "screens/UIPanel.h"
#include "screens/anim/UIElement.h"

class UIShop : public UIPanel {
public:
    static constexpr int kNone = INT_MAX;

    engine::Ref<UIShopitem> item;  // the card template (an inactive card of the screen)
    engine::Ref<engine::Transform> itemSpot;
    engine::Ref<UIFadeAnim> noThanksFade;
    ENGINE_FIELDS_BASE(UIPanel, item, itemSpot, noThanksFade)

    std::vector<WeaponType> _ignore;
    bool _superAvailable = false;
    bool _automaticAvailable = false;
    int _specialSpot = kNone;
    WeaponCategory _pistolSlot = WeaponCategory::Pistols;
    WeaponCategory _smgSlot = WeaponCategory::SMG;
    std::vector<engine::Ref<UIShopitem>> cards;  // this opening's, in order

    void Show() override;
    void Hide() override;

    std::vector<WeaponType> GetAvailable(WeaponCategory cat) const;
    WeaponType GetRandomWeapon(WeaponCategory category);
    void AddItem(int i);
    void AddShopItem(int index, WeaponType type, bool forCash, UIShopitem::SecondaryOption option);
    void CheckSpecial();
    void OldCheckSpecial();
    bool AfterSuperFirstSpawn() const;
    bool AfterAutomaticFirstSpawn() const;
    int MostPriceyWeapon() const;
};
