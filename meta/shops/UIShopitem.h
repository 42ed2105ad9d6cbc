#pragma once
// One card of the gun shop: a gun for money, a gun for a rewarded advert, or, when the card's gun
// category has nothing left to sell, a currency reward for an advert. A taken card shows `done`
// until the shop opens again.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/records/WeaponTypes.h"

class UIShopitem : public engine::Component {
public:
    enum class SecondaryOption : std::int32_t { None = 0, Gems = 1, Cash = 2, Hammers = 3 };

    engine::Ref<engine::Text> price;
    engine::Ref<engine::GameObject> notEnough;
    engine::Ref<engine::Button> btn;  // carries a WatchAdButton
    engine::Ref<engine::GameObject> withAd, withMoney, done;
    engine::Ref<engine::Transform> gunSpot;
    engine::Ref<engine::GameObject> outOfStock;
    engine::Ref<engine::Image> gunSlot;
    engine::Ref<engine::GameObject> epicObject;
    engine::Color defaultColor{1, 1, 1, 1}, moneyColor{1, 1, 1, 1}, gemsColor{1, 1, 1, 1}, hammersColor{1, 1, 1, 1};
    std::string moneyIconSprite, gemsIconSprite, hammerIconSprite;
    engine::Ref<engine::Image> moneyObj;  // the currency icon; its child text shows the amount
    ENGINE_FIELDS(price, notEnough, btn, withAd, withMoney, done, gunSpot, outOfStock, gunSlot, epicObject,
                  defaultColor, moneyColor, gemsColor, hammersColor, moneyIconSprite, gemsIconSprite,
                  hammerIconSprite, moneyObj)

    bool _forCash = false;
    int _amount = 0;
    WeaponType _type = WeaponType(0);
    SecondaryOption _option = SecondaryOption::None;

    // The current price of a category (its price list at its purchase counter, clamped); 0 for a
    // category without a price list.
    static int GetValue(WeaponCategory cat);
    // The element of the comma list at currIndex clamped to [0, length - 1].
    static int GetValue(std::string_view list, int currIndex, std::string_view key = "price list");

    void Set(WeaponType weapon, bool forCash, SecondaryOption option);
    WeaponCategory GetCategory() const;
    void UpdateValue();
    void SetForCash();
    void SetForAd();
    void OverrideButtonForAd(std::string_view placement, std::function<void()> callback);
    void OnClick();
    void BuyWithCash();
    void Complete();
    void CompleteGetGun();
    void CompleteGetCash();
    void CompleteGetGems();
    void CompleteGetHammers();
    void ToggleDone(bool itemTaken);
    void Recheck();
    void RecheckAd();

    bool IsDone() const;
    // A run's purchases and offers, for the shop's result report.
    bool Taken() const { return taken_; }

private:
    void SetCurrency(SecondaryOption option);
    engine::Text* AmountText() const;
    bool taken_ = false;
};
