#pragma once
// One floor of the base tower: a themed set with its ambient sound, a gate of key locks while it
// is closed, and ten items built with hammers once it is open. The room's state is its record in
// the base record (Base::RoomData); the room and its items are rebuilt with each scene load.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "base/Base.h"
#include "base/RoomItem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "foundation/records/Unlocks.h"
#include "foundation/records/WeaponTypes.h"

class RoomLockController;

class Room : public engine::Component {
public:
    static constexpr int MAX_UGPRADES = 10;  // the number of items of a room

    // ---- set in the template ----
    Base::RoomType type = Base::RoomType::None;  // "roomType" in templates: "type" names the component
    std::string roomName = "unnamed_room";  // the localisation key of the room's title
    std::vector<engine::Ref<RoomItem>> items;  // in item-index order; an entry may be empty
    std::shared_ptr<engine::Template> gatePrefab;  // carries a RoomLockController
    std::vector<engine::Ref<engine::GameObject>> inspectionObjects;
    ENGINE_FIELDS(("roomType", type), roomName, items, gatePrefab, inspectionObjects)

    // ---- state ----
    engine::Ref<engine::GameObject> gate;  // none while the room has no gate
    engine::Ref<engine::AudioSource> audioSource;
    engine::Event<> OnRoomOpened;
    engine::Event<> OnLockUnlocked;

    // True when `items` holds a gun item (gun id other than 0), an outfit item (outfit id other
    // than 0) and exactly eight currency items: the rule every room template keeps.
    static bool ValidateItems(const std::vector<const RoomItem*>& list);

    // Takes the record of `type` in the base record, at index `record` of roomsData.
    void Setup(int record);
    // The item record at `index`, appending new records up to it first.
    Base::ItemData& GetItemData(int index);
    void SetLocked();
    RoomLockController* GetLockController() const;
    // Opens the room for good; the caller saves.
    void Open();
    // Spends a key on lock `index`; false when it was already unlocked.
    bool TryUnlockLock(int index);
    // The locks that open the room: the base's count, held to what the gate can show.
    int LockCount() const;
    void FadeInAudio(bool inspecting);
    void FadeOutAudio();
    void OnItemBuilt(RoomItem& item);
    void BuildAllItems();
    bool IsGunClaimed() const;
    bool IsOutfitClaimed() const;
    WeaponType GetGunReward() const;
    Unlocks::Outfit GetOutfitReward() const;
    bool IsCurrencyRewardClaimed(int index) const;
    void ConfirmItem(int itemIndex);
    bool IsItemInProgress() const { return GetData().selectedItem >= 0; }
    RoomItem* GetSelectedItem() const;
    bool IsComplete() const;
    // 0 closed, 10 complete, else built currency items plus one each for the gun and the outfit.
    int RoomLevel() const;
    void ShowInspectionObjects();
    void HideInspectionObjects();
    void Show(int index, bool animate);
    Base::RoomData& GetData() const;

private:
    void HideAll();
    int record_ = -1;  // index of the room's record in the base record's roomsData
};
