/*
 * Runs the tower of rooms: reads its layout, prices, locks, rewards and bonuses from the remote
 * configuration, builds the room objects and keeps the saved record of them. Awake loads
 * configuration and record and subscribes to the camera; the first Enter then builds the tower
 * through Initialize, so Awake has to come first. Two orders must not be mixed up: config.rooms
 * and rooms share the tower index, while data.roomsData is in the order its records were made and
 * is searched by type. ItemProgress and ItemBuilt notify listeners and then save, and Exit saves
 * as well.
 */
#include "base/Base.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/BaseCamera.h"
#include "base/Room.h"
#include "base/RoomItem.h"
#include "base/RoomLock.h"
#include "base/UIBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "foundation/CatalogueSounds.h"
#include "foundation/GameResources.h"
#include "foundation/JsonWrap.h"
#include "foundation/Sounds.h"
#include "foundation/SoundEffect.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitGameConfig.h"
#include "level/hero/Player.h"
#include "screens/UIController.h"

// The table is indexed by the enum's value, so its order must follow RoomType, and a new type
// needs both an entry and a higher bound. Values outside 0 to 10 give "unknown", which matters
// because types are cast from configured numbers.
const char* Base::RoomTypeName(RoomType type) {
    static const char* const names[] = {"None",         "GTA",  "Robinhood", "Ninja",  "PUBG",    "RickAndMorty",
                                        "HarryPotter", "Halo", "Quenbolt",  "Batman", "Basement"};
    const int i = int(type);
    return i >= 0 && i <= 10 ? names[i] : "unknown";
}

// ---- configuration ----

Base::Config Base::ReadConfig(const VorlixKitGameConfig& remote) {
    Config config;
    config.buildPrices = QuixUtils::JsonWrap2<int>::FromJson(remote.room_build_prices);
    // Every price lookup needs a row of at least one price: an empty table is replaced, not guessed at.
    if (config.buildPrices.empty()) {
        engine::Log::Error("Base: room_build_prices holds no prices (\"", remote.room_build_prices,
                           "\"); the built-in price table is used. Deliver a list of price rows.");
        config.buildPrices = QuixUtils::JsonWrap2<int>::FromJson(VorlixKitGameConfig{}.room_build_prices);
    }
    // An empty list is left as it is here; LockCountAt answers 1 for it.
    config.locksCounts = QuixUtils::JsonWrap<int>::FromJson(remote.room_locks_counts);
    for (const std::vector<std::vector<int>>& row : QuixUtils::JsonWrap3<int>::FromJson(remote.room_item_rewards)) {
        // The row is added before its pairs are looked at, so a row without a usable pair still
        // holds its place and later rows stay matched to their tower index. For example
        // [[[2,100],[1]]] gives one row with one reward, currency 2 and amount 100.
        std::vector<ItemReward>& rewards = config.itemRewards.emplace_back();
        for (const std::vector<int>& pair : row)
            if (pair.size() >= 2) rewards.push_back({RewardType::Currency, CurrencyType(pair[0]), pair[1]});
    }
    // The numbers are cast unchecked. One that matches no room template is reported and left out
    // by Initialize.
    for (int type : QuixUtils::JsonWrap<int>::FromJson(remote.room_config)) config.rooms.push_back(RoomType(type));
    if (config.rooms.empty())
        engine::Log::Error("Base: room_config names no rooms (\"", remote.room_config,
                           "\"); the base has no tower. Deliver a list of room types.");
    for (const std::vector<int>& row :
         QuixUtils::JsonWrap2<int>::FromJson(remote.room_bonus_config, VorlixKitGameConfig{}.room_bonus_config))
        if (row.size() == 2) config.roomBonuses.push_back({RoomBonusType(row[0]), row[1]});
    return config;
}

// Positions past the end repeat the last row and the last price in it. With rows {10, 20} and
// {30}, index 5 and item 3 give 30. An empty table or row costs 0; these tests must precede the
// clamps, which need at least one entry.
int Base::PriceAt(const Config& config, int index, int item) {
    if (config.buildPrices.empty()) return 0;
    const int rows = int(config.buildPrices.size());
    const std::vector<int>& row = config.buildPrices[std::size_t(std::clamp(index, 0, rows - 1))];
    if (row.empty()) return 0;
    return row[std::size_t(std::clamp(item, 0, int(row.size()) - 1))];
}

// Wraps round instead of repeating the last entry as PriceAt does: with three bonuses, tower index
// 7 gets entry 1. An empty list gives a default RoomBonusData, and the test also keeps the
// remainder from dividing by zero.
Base::RoomBonusData Base::BonusAt(const Config& config, int index) {
    if (config.roomBonuses.empty()) return {};
    return config.roomBonuses[std::size_t(std::abs(index)) % config.roomBonuses.size()];
}

// Rooms past the end of the list share its last count.
int Base::LockCountAt(const Config& config, int index) {
    if (config.locksCounts.empty()) return 1;
    return config.locksCounts[std::size_t(std::clamp(index, 0, int(config.locksCounts.size()) - 1))];
}

// Adds the bonus of each tower position whose room is complete. With bonuses A 5 and B 10 over
// three complete rooms, positions 0 and 2 both carry A, so the total for A is 10. A room without a
// record adds nothing.
int Base::TotalBonus(const Config& config, const Data& data, RoomBonusType type) {
    if (data.roomsData.empty() || config.rooms.empty()) return 0;
    int total = 0;
    for (std::size_t i = 0; i < config.rooms.size(); ++i) {
        const RoomBonusData bonus = BonusAt(config, int(i));
        if (bonus.type != type) continue;
        for (const RoomData& room : data.roomsData) {
            if (room.type != config.rooms[i]) continue;
            const bool complete =
                std::all_of(room.itemsData.begin(), room.itemsData.end(), [](const ItemData& d) { return d.built; });
            if (complete) total += bonus.amount;
        }
    }
    return total;
}

// Picks the tower index to show on entry: the first room with an unbuilt item when there are
// hammers to spend, or the first unopened room when there are keys. Null entries stand for rooms
// left out of the tower and are skipped.
int Base::ChooseFocus(const std::vector<const RoomData*>& byIndex, int focused, int hammers, int keys,
                      bool adHammers, bool adKeys) {
    auto buildable = [&] {
        for (std::size_t i = 0; i < byIndex.size(); ++i)
            if (const RoomData* r = byIndex[i])
                for (const ItemData& item : r->itemsData)
                    if (!item.built) return int(i);
        return focused;
    };
    auto locked = [&] {
        for (std::size_t i = 0; i < byIndex.size(); ++i)
            if (byIndex[i] && !byIndex[i]->opened) return int(i);
        return focused;
    };
    // Only the first condition that holds is acted on, and what the player owns comes before what
    // an ad could give. With hammers in hand but nothing left to build, the focus stays where it
    // was even if there are keys.
    if (hammers > 0) focused = buildable();
    else if (keys > 0) focused = locked();
    else if (adHammers) focused = buildable();
    else if (adKeys) focused = locked();
    // The saved focus may come from a taller tower, so it is pulled into range. The empty case is
    // separate because the clamp's upper bound would be -1, below its lower one.
    return byIndex.empty() ? 0 : std::clamp(focused, 0, int(byIndex.size()) - 1);
}

// ---- life ----

void Base::Awake() {
    instance_ = this;
    IRoomBonuses::SetCurrent(this);
    LoadConfig();
    // Text that does not read is kept aside by the store before the next save overwrites it.
    data = Var::LoadOwnedRecord<Data>(DATA_KEY);
    if (BaseCamera* camera = baseCamera.Get()) {
        roomStopped_ = camera->OnRoomStopped.Subscribe([this](Room& room) { Base_OnRoomStopped(room); });
        startedMoving_ = camera->OnStartedMovingCamera.Subscribe([this] { Base_OnStartedMovingCamera(); });
    }
}

// Clears only registrations that still point here, so a Base that woke before this one was
// destroyed keeps its own.
void Base::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
    if (IRoomBonuses::Current() == this) IRoomBonuses::SetCurrent(nullptr);
}

void Base::LoadConfig() { config = ReadConfig(VorlixKit::gameConfig()); }

// Reads the type from the template's prototype, so nothing is instantiated to find it. The first
// match wins. The pointer is borrowed from roomPrefabs, which must keep the template.
const engine::Template* Base::RoomTemplate(RoomType type) const {
    for (const std::shared_ptr<engine::Template>& prefab : roomPrefabs)
        if (prefab)
            if (const Room* room = prefab->Prototype().GetComponent<Room>(); room && room->type == type) return prefab.get();
    return nullptr;
}

// Accepts a null prefab and makes nothing, which lets Initialize pass the wall and roof without
// checking them. Without a floors object the parts hang under the base itself.
engine::GameObject* Base::MakeUnderFloors(const engine::Template* prefab, float y) {
    if (!prefab) return nullptr;
    engine::GameObject* made = engine::Instantiate(prefab, floors.Get() ? floors.Get() : &GetTransform());
    if (made) made->GetTransform().SetLocalPosition({0, y, 0});
    return made;
}

// Builds the tower once; later calls return at once, so a configuration loaded afterwards does not
// change the rooms already standing.
void Base::Initialize() {
    if (initialized) return;
    initialized = true;
    engine::Log::Info("Init  rooms:  ", config.rooms.size());
    // Filled with nulls at full size so that a room left out keeps its slot and the others keep
    // the tower index that prices, locks and rewards are looked up by.
    rooms.assign(config.rooms.size(), nullptr);
    float y = 0;
    for (std::size_t i = 0; i < config.rooms.size(); ++i) {
        const RoomType type = config.rooms[i];
        const engine::Template* prefab = RoomTemplate(type);
        if (!prefab) {
            engine::Log::Error("Base: no room template of type ", int(type), " (", RoomTypeName(type), ") for tower index ",
                               i, "; the room is left out. Add its template to the base's roomPrefabs or drop it from room_config.");
            continue;
        }
        engine::GameObject* made = nullptr;
        // The basement has its own height and does not move y. For Basement, GTA, Ninja, GTA
        // stands at 0, Ninja at ROOM_GAP and the roof at twice ROOM_GAP.
        if (type == RoomType::Basement) {
            made = MakeUnderFloors(prefab, basementPos);
            if (addWallToBasement) MakeUnderFloors(wallPrefab.get(), basementPos + wallOffsetFromBasmeent);
        } else {
            made = MakeUnderFloors(prefab, y);
            if (i > 0) MakeUnderFloors(wallPrefab.get(), y);
            // Reached only for rooms with a template, so one that is left out leaves no hole in
            // the tower.
            y += ROOM_GAP;
        }
        Room* room = made ? made->GetComponent<Room>() : nullptr;
        if (!room) continue;
        rooms[i] = room;
        // Called for its side effect: it makes the record when there is none, so the search below
        // finds one. Setup gets the record's position in data.roomsData, not the tower index, and
        // a position stays right when later records make the vector grow.
        GetRoomData(type);
        const auto record = std::find_if(data.roomsData.begin(), data.roomsData.end(),
                                         [&](const RoomData& r) { return r.type == type; });
        room->Setup(int(record - data.roomsData.begin()));
    }
    MakeUnderFloors(roofPrefab.get(), y);
    MakeUnderFloors(wallPrefab.get(), y);
}

// ---- entry and exit ----

void Base::Enter() {
    // Must come first: the rooms whose records are gathered below exist only after it.
    Initialize();
    on = true;
    std::vector<const RoomData*> byIndex;
    for (Room* room : rooms) byIndex.push_back(room ? &room->GetData() : nullptr);
    // The screen's record answers before the screen ever woke: found as a panel, not its instance.
    UIController* ui = UIController::Instance();
    UIBase* screen = ui ? ui->GetPanel<UIBase>(UI::Base) : UIBase::Instance();
    const bool adHammers = screen && screen->IsAdHammersAvailable(), adKeys = screen && screen->IsAdKeysAvailable();
    // The result is written back to the record, so the next Save, at the latest the one in Exit,
    // stores it.
    data.focusedRoomIndex =
        ChooseFocus(byIndex, data.focusedRoomIndex, Var::GetHammers(), Var::GetKeys(), adHammers, adKeys);
    // Null when the chosen index belongs to a room that was left out, hence the test before the
    // audio is faded in.
    Room* focused = RoomAt(data.focusedRoomIndex);
    if (BaseCamera* camera = baseCamera.Get()) camera->EnterBase(data.focusedRoomIndex);
    currentRoom = focused;
    SetDisabledObjects(false);
    SetEnabledObjects(true);
    if (UIController* ui = UIController::Instance(); ui && ui->GetPanel<engine::Component>(UI::Base)) ui->Show(UI::Base);
    if (focused) focused->FadeInAudio(false);
    for (Room* room : rooms)
        if (room)
            if (RoomLockController* gate = room->GetLockController()) gate->Check();
    engine::Log::Info("Base: entered at tower index ", data.focusedRoomIndex);
}

void Base::Exit() {
    on = false;
    SetDisabledObjects(true);
    SetEnabledObjects(false);
    if (UIController* ui = UIController::Instance(); ui && ui->GetPanel<engine::Component>(UI::Base)) ui->Hide(UI::Base);
    Save();
    engine::Log::Info("Base: left");
}

// The argument is the active state to set, not whether to disable: Enter passes false to hide
// these objects and Exit passes true to bring them back.
void Base::SetDisabledObjects(bool active) {
    for (const engine::Ref<engine::GameObject>& o : objectsToDisable)
        if (o) o->SetActive(active);
}

void Base::SetEnabledObjects(bool active) {
    for (const engine::Ref<engine::GameObject>& o : objectsToEnable)
        if (o) o->SetActive(active);
}

// Changes the focus in memory only; it reaches the store with the next Save.
void Base::Base_OnRoomStopped(Room& room) {
    data.focusedRoomIndex = GetRoomIndex(&room);
    currentRoom = &room;
    room.FadeInAudio(false);
}

// There is no current room while the camera travels. Clearing it also means a second start before
// the next stop fades nothing.
void Base::Base_OnStartedMovingCamera() {
    if (Room* room = currentRoom.Get()) room->FadeOutAudio();
    currentRoom = nullptr;
}

// ---- the record ----

void Base::Save() { Var::SaveData(data, DATA_KEY); }

// Finds the record by type, or adds one and saves at once. The reference points into
// data.roomsData, so do not hold it across a call that may add another record.
Base::RoomData& Base::GetRoomData(RoomType type) {
    for (RoomData& r : data.roomsData)
        if (r.type == type) return r;
    RoomData& made = data.roomsData.emplace_back();
    made.type = type;
    Save();
    return made;
}

// Null means either an index outside the tower or a room left out of it.
Room* Base::RoomAt(int index) const {
    return index >= 0 && index < int(rooms.size()) ? rooms[std::size_t(index)] : nullptr;
}

// Answers 0 for a null or unknown room too, so a caller cannot tell that from the first room. The
// null test keeps a null argument from matching an empty slot.
int Base::GetRoomIndex(const Room* room) const {
    for (std::size_t i = 0; i < rooms.size(); ++i)
        if (room && rooms[i] == room) return int(i);
    return 0;
}

// Searches the configuration rather than the built rooms, so it also works before Initialize. A
// type listed twice gives its first position, and an unlisted one gives 0.
int Base::GetRoomIndex(RoomType type) const {
    for (std::size_t i = 0; i < config.rooms.size(); ++i)
        if (config.rooms[i] == type) return int(i);
    return 0;
}

bool Base::HasAnythingUnlocked() const {
    return std::any_of(data.roomsData.begin(), data.roomsData.end(), [](const RoomData& r) { return r.opened; });
}

int Base::GetLockCountForRoom(const Room* room) const {
    const auto it = std::find(rooms.begin(), rooms.end(), room);
    // Searched here instead of through GetRoomIndex, whose 0 for an unknown room would give it the
    // first room's count. The null test is needed because find matches a null room to an empty
    // slot.
    if (!room || it == rooms.end()) return 1;
    return LockCountAt(config, int(it - rooms.begin()));
}

int Base::GetRequiredItemBuildProgress(int itemIndex, RoomType roomType) const {
    return PriceAt(config, GetRoomIndex(roomType), itemIndex);
}

std::vector<Base::ItemReward> Base::GetAllItemRewardsInRoom(const Room* room) const {
    const auto it = std::find(rooms.begin(), rooms.end(), room);
    if (config.itemRewards.empty() || !room || it == rooms.end()) return {};
    const int rows = int(config.itemRewards.size());
    // Rooms beyond the last row share it: with two rows, tower index 4 gets row 1.
    return config.itemRewards[std::size_t(std::clamp(int(it - rooms.begin()), 0, rows - 1))];
}

Base::ItemReward Base::GetItemRewardInRoom(int rewardIndex, const Room* room) const {
    const std::vector<ItemReward> row = GetAllItemRewardsInRoom(room);
    // Used when the room is not in the tower or its row holds no rewards, so a built item still
    // pays something.
    if (row.empty()) return {RewardType::Currency, CurrencyType::Cash, 100};
    return row[std::size_t(std::clamp(rewardIndex, 0, int(row.size()) - 1))];
}

Base::RoomBonusData Base::GetBonusForRoom(const Room* room) const {
    const auto it = std::find(rooms.begin(), rooms.end(), room);
    if (!room || it == rooms.end()) return {};
    return BonusAt(config, int(it - rooms.begin()));
}

int Base::GetTotalBonusForRoomCompletitions(RoomBonusType type) const { return TotalBonus(config, data, type); }

// ---- items ----

void Base::ItemProgress(RoomItem& item) {
    // Listeners run before the save, so a change they make to the record is stored with it.
    OnItemProgress.Invoke(item);
    Save();
}

// Grants the item's reward, then tells the listeners, then saves. Nothing here checks whether the
// reward was already given, so call it once per built item.
void Base::ItemBuilt(RoomItem& item) {
    PlayCatalogueSound(&Sounds::baseBuildItemSuccess);
    const ItemReward reward = item.GetReward();
    GameResources* catalogue = GameResources::Instance();
    switch (reward.type) {
        case RewardType::Gun: {
            WeaponType gun = WeaponType(reward.value);
            // A gun the catalogue does not list, or a missing catalogue, is replaced by Akm, so
            // the number stored as the selected weapon below is not an unlisted one.
            if (!catalogue || !catalogue->weaponsMap.contains(gun)) gun = WeaponType::Akm;
            std::string name = std::to_string(int(gun));
            if (catalogue)
                if (auto entry = catalogue->weaponsMap.find(gun); entry != catalogue->weaponsMap.end() && entry->second)
                    name = entry->second->name;
            engine::Log::Info("Unlocking gun : ", name);
            if (catalogue) catalogue->unlocks.UnlockGun(gun, true);
            // The new gun becomes the selected one at once. This is stored before the player is
            // told to update, and also when no object carries the Player tag.
            Var::SetInt(Var::selected_weapon, int(gun));
            if (engine::GameObject* hero = engine::GameObject::FindWithTag("Player"))
                if (Player* player = hero->GetComponent<Player>()) player->UpdateWeapon();
            break;
        }
        case RewardType::Outfit: {
            Unlocks::Outfit outfit = Unlocks::Outfit(reward.value);
            // The catalogue may answer with a variant of another type; its own type is then the
            // one unlocked and worn. Without an answer the configured value is kept.
            if (catalogue)
                if (const PlayerVariations::PlayerVariant* variant = catalogue->GetOutfit(outfit)) outfit = variant->type;
            if (catalogue) catalogue->unlocks.UnlockOutfit(outfit, true);
            Var::SetCharacterVariant(outfit);
            engine::Log::Info("Unlocking outfit : ", EnumName(outfit));
            if (engine::GameObject* hero = engine::GameObject::FindWithTag("Player"))
                if (Player* player = hero->GetComponent<Player>()) player->LoadVariation();
            break;
        }
        case RewardType::Currency:
            // Any currency other than Hammers and Gems is paid as money, including numbers from
            // the configuration that name no known currency.
            if (reward.currencyType == CurrencyType::Hammers) Var::AddHammers(reward.value);
            else if (reward.currencyType == CurrencyType::Gems) Var::AddGems(reward.value);
            else Var::AddMoney(reward.value);
            break;
        case RewardType::None: break;
    }
    OnItemBuilt.Invoke(item);
    Save();
}

// ---- debug ----

void Base::UnlockAllRooms() {
    // The debug actions do nothing unless the base has been entered.
    if (!on) return;
    for (Room* room : rooms)
        if (room) room->Open();
    Save();
}

void Base::BuildAllItems() {
    if (!on) return;
    for (Room* room : rooms)
        if (room) room->BuildAllItems();
}

// Resets progress in the records only; which rooms are opened stays as it was.
void Base::ResetAllRoomsItems() {
    if (!on) return;
    for (RoomData& room : data.roomsData)
        for (ItemData& item : room.itemsData) {
            item.progress = 0;
            item.built = false;
        }
    Save();
}

// Written at debug level, so the totals appear only when the log level lets that through.
void Base::Test() const {
    engine::Log::Debug("Cash from bosses = +", GetTotalBonusForRoomCompletitions(RoomBonusType::CASH_FROM_BOSSES));
    engine::Log::Debug("Dice from secretMissions = +",
                       GetTotalBonusForRoomCompletitions(RoomBonusType::DICE_FROM_SECRET_MISSIONS));
    engine::Log::Debug("Gems in Kiosks = +", GetTotalBonusForRoomCompletitions(RoomBonusType::GEMS_IN_KIOSKS));
    engine::Log::Debug("Hammers in kiosks = +", GetTotalBonusForRoomCompletitions(RoomBonusType::HAMERS_IN_KIOSKS));
}
