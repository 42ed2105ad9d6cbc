/*
 * Runs one room of the base, from its gate of locks to its finished items, on top of a saved
 * record that it looks up by index. Setup binds the room and its items to their records and puts
 * up a gate if the room is closed. TryUnlockLock then counts opened locks until Open marks the
 * room open and tells its listeners, the gate among them. After that, items report back through
 * OnItemBuilt, and the queries on rewards, level and completion read the built flags. Setup has to
 * run before anything that reads the record.
 */
#include "base/Room.h"

#include <algorithm>

#include "base/RoomLock.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Tweens.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/AudioManager.h"
#include "foundation/CatalogueSounds.h"
#include "foundation/GameResources.h"
#include "foundation/SoundEffect.h"
#include "foundation/Sounds.h"
#include "foundation/Var.h"
#include "screens/UIController.h"
#include "screens/header/UICurrencyCounters.h"
#include "screens/header/UICurrencyHeader.h"

namespace {

constexpr float kFadeSeconds = 0.5f;

// Without an audio manager the music counts as not muted.
bool MusicMuted() {
    const Veltro::AudioManager* audio = Veltro::AudioManager::Instance();
    return audio && audio->IsMusicMuted();
}

}  // namespace

// Empty entries are skipped, and any type other than gun or outfit adds to the currency count. One
// gun, one outfit and seven others give false, since the count must be exactly 8.
bool Room::ValidateItems(const std::vector<const RoomItem*>& list) {
    bool gun = false, outfit = false;
    int currency = 0;
    for (const RoomItem* item : list) {
        if (!item) continue;
        if (item->rewardType == Base::RewardType::Gun) gun = gun || item->gunReward != WeaponType::Invalid;
        else if (item->rewardType == Base::RewardType::Outfit) outfit = outfit || item->outfitReward != Unlocks::Outfit::Default;
        else ++currency;
    }
    return gun && outfit && currency == 8;
}

// The record is looked up at each call instead of being kept as a pointer. Until Setup has run,
// record_ is -1, which as a size_t lies beyond any record.
Base::RoomData& Room::GetData() const { return Base::Instance()->data.roomsData.at(std::size_t(record_)); }

void Room::Setup(int record) {
    // Set first, because GetItemData and GetData below both find the record through it.
    record_ = record;
    // Every item's record exists before any item keeps a pointer to it.
    if (!items.empty()) GetItemData(int(items.size()) - 1);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (RoomItem* item = items[i].Get()) item->Setup(GetItemData(int(i)), *this);
    if (!GetData().opened) SetLocked();
    audioSource = GetComponentInChildren<engine::AudioSource>(true);
}

// With 3 records and index 9, seven are appended to make ten. Appending can move the vector's
// storage and so invalidate the pointers that items hold in RoomItem::data; Setup therefore asks
// for the highest index before it hands out any record.
Base::ItemData& Room::GetItemData(int index) {
    std::vector<Base::ItemData>& list = GetData().itemsData;
    while (int(list.size()) < index + 1) list.emplace_back();
    return list[std::size_t(index)];
}

void Room::HideAll() {
    for (const engine::Ref<RoomItem>& item : items)
        if (item) item->GetGameObject().SetActive(false);
}

void Room::SetLocked() {
    HideAll();
    // A second call keeps the gate that is already there, so the room never gets two.
    if (gate || !gatePrefab) return;
    engine::GameObject* made = engine::Instantiate(gatePrefab, &GetTransform());
    gate = made;
    if (made)
        if (RoomLockController* controller = made->GetComponent<RoomLockController>()) controller->SetupForRoom(*this, true);
}

RoomLockController* Room::GetLockController() const {
    return gate ? gate->GetComponent<RoomLockController>() : nullptr;
}

// If the base asks for 7 locks and the gate could lay out just 5, the gate's 5 is returned and the
// room opens at the fifth. Without a gate the base's own number counts.
int Room::LockCount() const {
    if (const RoomLockController* controller = GetLockController()) return controller->LockCount();
    return Base::Instance()->GetLockCountForRoom(this);
}

void Room::Open() {
    Base::RoomData& record = GetData();
    if (record.opened) return;
    // Set before the event and the fade: FadeInAudio does nothing for a closed room, and a
    // listener that reads the record must find it open.
    record.opened = true;
    // Room indices start at 0; the analytics and the log number rooms from 1.
    AnalyticsLogger::LogBaseUnlockRoom(Base::Instance()->GetRoomIndex(type) + 1);
    OnRoomOpened.Invoke();
    PlayCatalogueSound(&Sounds::baseDoorOpen);
    FadeInAudio(false);
    engine::Log::Info("Base: room ", Base::Instance()->GetRoomIndex(type) + 1, " opened");
}

// The index is the lock's slot in the gate's layout. The caller checks that the player holds a
// key; this method takes it without looking at the balance.
bool Room::TryUnlockLock(int index) {
    Base::RoomData& record = GetData();
    if (std::find(record.locksOpened.begin(), record.locksOpened.end(), index) != record.locksOpened.end()) return false;
    record.locksOpened.push_back(index);
    Var::AddKeys(-1);
    if (UIController* ui = UIController::Instance())
        if (auto* header = dynamic_cast<UICurrencyHeader*>(ui->GetHeader(Headers::Money)); header && header->keys)
            header->keys->UpdateKeys(true);
    // With 3 locks, the third entry makes 3 >= 3 and opens the room. OnLockUnlocked is sent for
    // the earlier locks but not for the one that opens it.
    if (int(record.locksOpened.size()) >= LockCount()) Open();
    else OnLockUnlocked.Invoke();
    // Saved last, so that the spent key's lock and the opened flag are written together.
    Base::Instance()->Save();
    return true;
}

void Room::FadeInAudio(bool inspecting) {
    engine::AudioSource* source = audioSource.Get();
    if (!source || MusicMuted() || !GetData().opened) return;
    if (!source->IsPlaying()) source->Play();
    // An earlier fade still running would go on pulling the volume its own way against the new
    // one.
    engine::Tweens::Kill(source);
    engine::AudioTweens::Fade(*source, inspecting ? 1.0f : 0.5f, kFadeSeconds);
}

void Room::FadeOutAudio() {
    engine::AudioSource* source = audioSource.Get();
    if (!source || !GetData().opened) return;
    engine::Tweens::Kill(source);
    // The source may be destroyed with its scene during the half second of the fade; the reference
    // then yields null and the pause is skipped.
    engine::Ref<engine::AudioSource> held(source);
    engine::AudioTweens::Fade(*source, 0.0f, kFadeSeconds).OnComplete([held] {
        if (engine::AudioSource* s = held.Get()) s->Pause();
    });
}

// Called from RoomItem::FinishBuilding once the item's built flag is set, so the level logged here
// already includes it. Clearing selectedItem ends IsItemInProgress. Saving is left to the caller.
void Room::OnItemBuilt(RoomItem& item) {
    GetData().selectedItem = -1;
    Base::Instance()->ItemBuilt(item);
    AnalyticsLogger::LogBaseItemCompleted(Base::Instance()->GetRoomIndex(type) + 1, RoomLevel());
}

// A gun and three currency items built give 4.
int Room::RoomLevel() const {
    if (!GetData().opened) return 0;
    if (IsComplete()) return 10;
    int level = 0;
    for (const engine::Ref<RoomItem>& item : items)
        if (item && item->GetData().built) ++level;  // each built currency item, the gun and the outfit count one
    return level;
}

// Passes over price and required items. FinishBuilding returns early for built ones, so their
// rewards are not reported twice.
void Room::BuildAllItems() {
    for (const engine::Ref<RoomItem>& item : items)
        if (item) item->FinishBuilding();
}

// Reads the items' records, which exist once Setup has run.
bool Room::IsGunClaimed() const {
    return std::any_of(items.begin(), items.end(), [](const engine::Ref<RoomItem>& i) {
        return i && i->rewardType == Base::RewardType::Gun && i->GetData().built;
    });
}

bool Room::IsOutfitClaimed() const {
    return std::any_of(items.begin(), items.end(), [](const engine::Ref<RoomItem>& i) {
        return i && i->rewardType == Base::RewardType::Outfit && i->GetData().built;
    });
}

// The first gun item in list order decides.
WeaponType Room::GetGunReward() const {
    for (const engine::Ref<RoomItem>& item : items)
        if (item && item->rewardType == Base::RewardType::Gun) return item->gunReward;
    engine::Log::Error("Base: room ", Describe(), " has no gun item; every room template needs one.");
    return WeaponType::Invalid;
}

Unlocks::Outfit Room::GetOutfitReward() const {
    for (const engine::Ref<RoomItem>& item : items)
        if (item && item->rewardType == Base::RewardType::Outfit) return item->outfitReward;
    engine::Log::Error("Base: room ", Describe(), " has no outfit item; every room template needs one.");
    return Unlocks::Outfit::Default;
}

// Gun and outfit items must be left out of the search: they carry a currency index too, equal to
// that of the next currency item. An index no item has gives false.
bool Room::IsCurrencyRewardClaimed(int index) const {
    for (const engine::Ref<RoomItem>& item : items)
        if (item && item->rewardType != Base::RewardType::Gun && item->rewardType != Base::RewardType::Outfit &&
            item->GetCurrencyRewardIndex() == index)
            return item->GetData().built;
    return false;
}

void Room::ConfirmItem(int itemIndex) {
    GetData().selectedItem = itemIndex;
    Base::Instance()->Save();
}

// A saved index outside the current item list gives null, as does -1 for no selection.
RoomItem* Room::GetSelectedItem() const {
    const int index = GetData().selectedItem;
    return index >= 0 && index < int(items.size()) ? items[std::size_t(index)].Get() : nullptr;
}

// Goes by the records, not the items. Setup made one for each entry in the list, so nine built out
// of ten is not complete.
bool Room::IsComplete() const {
    const std::vector<Base::ItemData>& list = GetData().itemsData;
    return std::all_of(list.begin(), list.end(), [](const Base::ItemData& d) { return d.built; });
}

void Room::ShowInspectionObjects() {
    for (const engine::Ref<engine::GameObject>& o : inspectionObjects)
        if (o) o->SetActive(true);
}

void Room::HideInspectionObjects() {
    for (const engine::Ref<engine::GameObject>& o : inspectionObjects)
        if (o) o->SetActive(false);
}

// Changes what is seen and leaves the record alone; an index out of range or an empty entry is
// ignored.
void Room::Show(int index, bool animate) {
    if (index < 0 || index >= int(items.size()) || !items[std::size_t(index)]) return;
    if (animate) items[std::size_t(index)]->AnimateShow();
    else items[std::size_t(index)]->GetGameObject().SetActive(true);
}
