#pragma once
// The skin slot machine (panel Slots, 20), an in-level shop stop: a vertical reel of gun skins (or
// of currency amounts once every skin of every owned gun is won) and a spin that costs gems, the
// first spins of a player's life free. The prize is decided, granted and saved before the reel
// moves; the reel then stops with the prize in its window. A spin with no prize to give is refused
// and costs nothing. The player's spin count and the gun of the last skin won are stored under
// "KEY_SLOTS_DATA".
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/time/Ease.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/records/WeaponTypes.h"
#include "meta/shops/UISlotsItem.h"
#include "screens/UIPanel.h"

class UISlots : public UIPanel {
public:
    enum class SpinState : std::int32_t { STOPPED = 0, ROLLING = 1, SPINNING = 2 };
    using UnlockSkinData = ::UnlockSkinData;
    using RewardData = UISlotsItem::RewardData;
    using Currency = UISlotsItem::SlotRewardCurrencyType;

    struct SlotReward {
        Currency type = Currency::CASH;
        int value = 0;
        friend bool operator==(const SlotReward&, const SlotReward&) = default;
    };
    struct Config {
        int gemPrice = 10;
        bool showIfCantUnlock = true;  // read, not consulted
        bool multiSpinAvailable = true;
        std::vector<SlotReward> currencyRewards;
        int freeSpinCount = 1;
    };
    // Stored as JSON text under KEY_SLOTS_DATA: {"spinCount":0,"lastWeaponType":0,"lastCategory":0}.
    struct Data {
        static constexpr bool kValueRecord = true;
        std::int32_t spinCount = 0;                       // spins of the player's life
        WeaponType lastWeaponType = WeaponType(0);        // gun of the last skin won
        WeaponCategory lastCategory = WeaponCategory(0);  // kept, never set
        ENGINE_FIELDS(spinCount, lastWeaponType, lastCategory)
    };
    static constexpr std::string_view KEY_SLOTS_DATA = "KEY_SLOTS_DATA";
    static constexpr float kSlot = 325;

    engine::Ref<UISlotsItem> pSlotsItem;  // the card template (an inactive card of the screen)
    engine::Ref<engine::Transform> slotItemsParent;
    engine::Ref<engine::Animator> arrowsAnimtor;
    engine::Ref<engine::Button> spinButton, freeSpinButton;
    engine::Ref<engine::Transform> slotsBlock;
    engine::Ref<engine::GameObject> inputBlocker, notEnoughGems;
    engine::Ref<engine::Text> priceLabel;
    engine::Ref<engine::CanvasGroup> noThanksButton, iAmDoneLabel;
    engine::Ref<engine::GameObject> titleSkins;
    int itemCount = 15;
    ENGINE_FIELDS_BASE(UIPanel, pSlotsItem, slotItemsParent, arrowsAnimtor, spinButton, freeSpinButton, slotsBlock,
                       inputBlocker, notEnoughGems, priceLabel, noThanksButton, iAmDoneLabel, titleSkins, itemCount)

    std::vector<engine::Ref<UISlotsItem>> items;
    std::vector<WeaponType> ignoredList, weaponList;
    std::vector<UnlockSkinData> pickedSkins;
    bool hadSkins = false;
    Config config;
    float yOffset = 0;
    float rollSpeed = -760;
    Data data;
    SpinState spinState = SpinState::ROLLING;
    int slotSize[2] = {325, 325};
    bool initialized = false;
    int _initialGemsForLogs = 0;
    std::string _currencyFoLogs = "free";
    int _currentSpinsForLogs = 0;
    int _priceIncreaser = 1;

    void LateUpdate() override;
    void Show() override;
    void Hide() override;

    bool ShouldShow();
    void Initialize();
    void OnSpinButton(bool freeSpin);
    void OnExitButton();
    void OnNoThanksButton();
    // The two buttons' actions in the screen's template.
    void OnFreeSpin() { OnSpinButton(true); }
    void OnPaidSpin() { OnSpinButton(false); }

    bool CanUnlockSkin() const;
    UnlockSkinData GetRandomLockedSkin(bool fromAll) const;
    UnlockSkinData GetRandomLockedSkinForWeapon(WeaponType gun) const;
    UnlockSkinData GetRandomLockedSkinExceptWeapon(WeaponType gun) const;
    std::shared_ptr<RewardData> GetFinalReward() const;
    // The reel step the spin stops at; stopsAt is the index of the card that carries the prize.
    int GetRandomSpinLocation(int& stopsAt) const;

    void SetPrice();
    void SaveData();
    void InitItems();
    void ShowSpinButton(bool animate = true);
    void ApplyMove(float delta);
    int OffsetToStep() const;
    engine::Vector3 GetSlotLocation2(int offset) const;
    void OnSpinDone(UISlotsItem& card);

    // The currency prizes of a remote text ([[value, type], ...]); a text that does not read is
    // the built-in list, and so is one that reads with no valid row (logged once per text).
    static std::vector<SlotReward> ReadCurrencyRewards(std::string_view text);
    static void ResetStatics();

private:
    // The prize card's reel motion, one step of the spin's sequence.
    engine::Tween SpinTo(float end, float duration, engine::Ease ease, bool placePrize);
    void ShowDone();
    bool spinning_ = false;  // a spin's reel motion runs
    int prizeIndex_ = -1;
    int target_ = 0;
    std::shared_ptr<RewardData> prize_;
};
