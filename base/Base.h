#pragma once
// The base: a tower of themed rooms stacked inside the game scene, with a basement below them.
// A room opens once every key lock of its gate is unlocked; an open room's items are built with
// hammers, each paying a gun, an outfit or gems; a room whose items are all built grants a bonus
// the rest of the game reads through GetTotalBonusForRoomCompletitions.
//
// The tower's shape comes from five remote keys, read when the object wakes; the rooms are built
// on the first Enter of each scene load. The record "BASE_DATA_KEY" holds every room met so far
// and is saved on each change. Main thread only.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/BaseCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "foundation/records/RoomBonus.h"

class Room;
class RoomItem;
struct VorlixKitGameConfig;

class Base : public engine::Component, public IRoomBonuses {
public:
    enum class RoomType : std::int32_t {
        None = 0,
        GTA = 1,
        Robinhood = 2,
        Ninja = 3,
        PUBG = 4,
        RickAndMorty = 5,
        HarryPotter = 6,
        Halo = 7,
        Quenbolt = 8,
        Batman = 9,
        Basement = 10,
    };
    enum class RewardType : std::int32_t { None = 0, Gun = 1, Outfit = 2, Currency = 3 };
    enum class CurrencyType : std::int32_t { Cash = 0, Gems = 1, Hammers = 2 };
    using RoomBonusType = ::RoomBonusType;

    struct ItemReward {
        RewardType type = RewardType::None;
        CurrencyType currencyType = CurrencyType::Cash;
        int value = 0;
        ENGINE_FIELDS(type, currencyType, value)
        friend bool operator==(const ItemReward&, const ItemReward&) = default;
    };
    struct RoomBonusData {
        RoomBonusType type = RoomBonusType::CASH_FROM_BOSSES;
        int amount = 0;
        friend bool operator==(const RoomBonusData&, const RoomBonusData&) = default;
    };
    // The tower's shape, rebuilt from the remote keys on every scene load and never stored.
    struct Config {
        std::vector<std::vector<int>> buildPrices;           // hammers by tower index, then item index
        std::vector<std::vector<ItemReward>> itemRewards;   // by tower index, then reward index
        std::vector<int> locksCounts;                       // key locks by tower index
        std::vector<RoomType> rooms;                        // the tower from the bottom up
        std::vector<RoomBonusData> roomBonuses;             // dealt to the rooms by tower index
    };

    // ---- the stored record "BASE_DATA_KEY" (its field names and order are the stored keys) ----
    struct ItemData {
        int progress = 0;  // hammers spent so far
        bool built = false;
        int commonRewardIndex = 0;  // stored, never set
        ENGINE_FIELDS(progress, built, commonRewardIndex)
    };
    struct RoomData {
        RoomType type = RoomType::None;
        bool opened = false;
        std::vector<int> locksOpened;  // the numbers of the unlocked locks, in unlock order
        std::vector<ItemData> itemsData;  // by item index
        int selectedItem = -1;  // the item the player committed to; -1 for none
        ENGINE_FIELDS(type, opened, locksOpened, itemsData, selectedItem)
    };
    struct Data {
        std::vector<RoomData> roomsData;  // one per room type met so far, in the order they were made
        int focusedRoomIndex = 0;  // the tower index shown on the next entry
        bool gyroEnabled = false;
        ENGINE_FIELDS(roomsData, focusedRoomIndex, gyroEnabled)
    };

    static constexpr std::string_view DATA_KEY = "BASE_DATA_KEY";
    static constexpr float ROOM_GAP = 13.0f;  // the height of one room

    // ---- set in the scene ----
    engine::Ref<BaseCamera> baseCamera;
    engine::Ref<engine::Transform> floors;  // rooms, walls and the roof are made under it
    std::shared_ptr<engine::Template> wallPrefab, roofPrefab;
    std::vector<std::shared_ptr<engine::Template>> roomPrefabs;  // one per room type
    std::vector<engine::Ref<engine::GameObject>> objectsToDisable, objectsToEnable;  // on entry; back on exit
    float basementPos = -21.5f;
    bool addWallToBasement = false;
    float wallOffsetFromBasmeent = 16.5f;  // the basement wall's height above basementPos
    bool debugLoadAllRooms = false;  // the engine's editor only; the game has none
    ENGINE_FIELDS(baseCamera, floors, wallPrefab, roofPrefab, roomPrefabs, objectsToDisable, objectsToEnable,
                  basementPos, addWallToBasement, wallOffsetFromBasmeent, debugLoadAllRooms)

    // ---- state ----
    std::vector<Room*> rooms;  // by tower index; null where a room could not be built
    bool on = false;  // the player is inside the base
    engine::Event<RoomItem&> OnItemBuilt;
    engine::Event<RoomItem&> OnItemProgress;
    Config config;
    Data data;
    engine::Ref<Room> currentRoom;  // the room the camera rests on; none while it moves
    bool initialized = false;

    // The name of a room type as the enumeration spells it ("RickAndMorty"); "unknown" out of range.
    static const char* RoomTypeName(RoomType type);
    // The base of the game scene; null while no scene holds one.
    static Base* Instance() { return instance_; }

    // The five remote tables as the tower reads them. An empty or unreadable price table is
    // replaced by the built-in one, and an empty tower list is kept empty, each with a logged error.
    static Config ReadConfig(const VorlixKitGameConfig& remote);
    // Price of item `item` in the room at tower index `index`, both clamped into the table.
    static int PriceAt(const Config& config, int index, int item);
    // The bonus dealt to tower index `index`: row |index| mod rows; (0, 0) without rows.
    static RoomBonusData BonusAt(const Config& config, int index);
    // Key locks of the room at tower index `index` (clamped); 1 without a table.
    static int LockCountAt(const Config& config, int index);
    // Sum of the bonus of `type` over the stored rooms whose items are all built.
    static int TotalBonus(const Config& config, const Data& data, RoomBonusType type);
    // The tower index shown on entry: hammers (or a hammer advert) focus the lowest room with an
    // unbuilt item, keys (or a key advert) the lowest closed room; `byIndex` holds each tower
    // index's record (null where none). The result is clamped into the tower.
    static int ChooseFocus(const std::vector<const RoomData*>& byIndex, int focused, int hammers, int keys,
                           bool adHammers, bool adKeys);

    void Enter();
    void Exit();
    bool IsOn() const { return on; }
    // Builds the tower once per scene load.
    void Initialize();
    void Save();

    // The first record of `type`; a new one is appended and saved when there is none. The
    // reference lasts until the next record is appended.
    RoomData& GetRoomData(RoomType type);
    int GetRoomIndex(const Room* room) const;
    int GetRoomIndex(RoomType type) const;
    bool HasAnythingUnlocked() const;
    int GetLockCountForRoom(const Room* room) const;
    int GetRequiredItemBuildProgress(int itemIndex, RoomType roomType) const;
    std::vector<ItemReward> GetAllItemRewardsInRoom(const Room* room) const;
    ItemReward GetItemRewardInRoom(int rewardIndex, const Room* room) const;
    RoomBonusData GetBonusForRoom(const Room* room) const;
    int GetTotalBonusForRoomCompletitions(RoomBonusType type) const override;

    // A build step was taken on `item`: raises OnItemProgress and saves.
    void ItemProgress(RoomItem& item);
    // `item` was finished: pays its reward, raises OnItemBuilt and saves.
    void ItemBuilt(RoomItem& item);

    void SetDisabledObjects(bool active);
    void SetEnabledObjects(bool active);

    // Debug operations; each does nothing unless the player is inside the base.
    void UnlockAllRooms();
    void BuildAllItems();
    void ResetAllRoomsItems();
    void Test() const;  // four bonus sums to the log

    void Awake() override;
    void OnDestroy() override;

private:
    void LoadConfig();
    // The template of `type` in roomPrefabs; null when none is.
    const engine::Template* RoomTemplate(RoomType type) const;
    engine::GameObject* MakeUnderFloors(const engine::Template* prefab, float y);
    void Base_OnRoomStopped(Room& room);
    void Base_OnStartedMovingCamera();
    Room* RoomAt(int index) const;

    engine::Subscription roomStopped_, startedMoving_;
    static inline Base* instance_ = nullptr;
};
