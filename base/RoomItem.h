#pragma once
// One buildable item of a room: it takes build steps in hammers against its price, may need other
// items of the room built first, and when finished pays a gun, an outfit or gems equal to its
// price, then shows itself. Its state is its record in the room's record. Main thread only.
#include "base/Base.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "foundation/records/Unlocks.h"
#include "foundation/records/WeaponTypes.h"

class Room;
class SoundEffect;

class RoomItem : public engine::Component {
public:
    static constexpr float UNLOCK_ANIMATION_DELAY = 0.8f;  // unscaled seconds before the item shows

    // ---- set in the template ----
    std::vector<engine::Ref<RoomItem>> requiredItems;  // built first; may hold empty entries
    engine::Vector3 uiOffset{0, 0, 0};  // the build marker's anchor offset
    Base::RewardType rewardType = Base::RewardType::None;
    bool playScaleAnimation = true;
    float popupDelay = 2;  // seconds before the reward popup
    WeaponType gunReward = WeaponType::Invalid;
    Unlocks::Outfit outfitReward = Unlocks::Outfit::Default;
    ENGINE_FIELDS(requiredItems, uiOffset, rewardType, playScaleAnimation, popupDelay, gunReward, outfitReward)

    // ---- state ----
    int depth = 0;
    Base::ItemData* data = nullptr;  // in the room's record; lives as long as the base record
    int currencyRewardIndex = -1;
    engine::Ref<Room> room;
    int itemIndex = -1;

    void Setup(Base::ItemData& record, Room& owner);
    // The number of items before this one in the room's list that pay currency.
    void CalculateCurrencyRewardIndex();
    // One build step of `progress` hammers; true when it finished the item.
    bool DoBuildProgress(int progress);
    void FinishBuilding();
    int GetTotalProgressRequired() const;
    bool IsAvailableForBuilding() const;
    Base::ItemReward GetReward() const;
    engine::Vector3 GetUIPosition() const;
    int GetHierarchyDepth();
    void AnimateShow();
    // Heard only while the item's room is the one in view.
    void Play(SoundEffect& effect) const;
    void PlayMusic(SoundEffect& effect) const;
    Base::ItemData& GetData() const { return *data; }
    Room* GetRoom() const { return room.Get(); }
    int GetCurrencyRewardIndex() const { return currencyRewardIndex; }

    void OnDestroy() override;

private:
    engine::Tween showCall_;
    engine::Tween scaleTween_;
};
