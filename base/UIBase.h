#pragma once
// The base screen, open while the player is inside the base: the hammer, key and gem counters,
// the room's title and state, the build markers floating over the buildable items of the room the
// camera rests on, and the way back. It follows the base camera from room to room, gives the
// first-visit gift once, spends hammers on an item tap by tap, and on leaving saves the base and
// reloads the level when the visit unlocked a new world.
//
// Its own record "UIBASE_DATA_KEY" (one-way flags and the advert cooldowns) is read and written
// by the screen itself. The rules (the gift, the spend step, the clamps, the cooldowns, the badge)
// are pure static functions. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "base/Base.h"
#include "base/BaseRoomState.h"
#include "base/UIBaseBonus.h"
#include "base/UIBaseInfo.h"
#include "base/UIBaseRewardList.h"
#include "base/UIParticleBurst.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "combat/tokens/UIWeeklyEventRewardPopup.h"
#include "screens/UIPanel.h"
#include "screens/WatchAdButton.h"
#include "screens/widgets/PopoverBubble.h"

class Room;
class RoomItem;
class UIBase;
struct VorlixKitGameConfig;

// A build marker over one buildable item: its bar and "progress/price" in a bubble under its
// button; a tap spends hammers. Each build step fires its animator's "Hit" (the button punches and
// its glow flashes), shakes it, fills the bar and throws sparks.
class UIItemSelection : public engine::Component {
public:
    engine::Ref<engine::RectTransform> infoPanel, progressPanel;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<PopoverBubble> popoverBubble, popoverBubbleInProgress;
    engine::Ref<engine::Image> glow;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::RectTransform> selectButton;
    engine::Ref<engine::Animator> animator;  // has the trigger "Hit"
    engine::Ref<engine::Image> spriteSelectable, spriteBuilding;
    engine::Ref<UIParticleBurst> progressParticles, progressParticles2;
    ENGINE_FIELDS(infoPanel, progressPanel, progressBar, popoverBubble, popoverBubbleInProgress, glow, progressText,
                  selectButton, animator, spriteSelectable, spriteBuilding, progressParticles, progressParticles2)

    UIBase* uiBase = nullptr;
    int itemIndex = -1;
    int totalProgressRequired = 0;
    engine::Ref<RoomItem> roomItem;

    void Setup(RoomItem& item, int index);
    // Both bubbles keep inside `fitRect`, placed once at full scale.
    void SetupPopover(engine::RectTransform* fitRect);
    void Show();
    void PlayFinishedBuildingAnimation();
    float GetProgress() const;
    RoomItem* GetRoomItem() const { return roomItem.Get(); }
    void OnButtonSelect();
    // The look of the animator's "Hit" state: the button punches, the glow flashes.
    void PlayHitLook();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refresh();
    void OnProgress();
    engine::Subscription progress_;
    engine::Tween barTween_, scaleTween_, shakeTween_, punchTween_, glowTween_;
    bool shakeMade_ = false;
};

// The "Hit" state of the build marker's animator: plays the marker's hit look on entering.
class UIItemSelectionHit : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

class UIBase : public UIPanel {
public:
    using RoomState = BaseRoomState;

    // The record "UIBASE_DATA_KEY" (its field names and order are the stored keys).
    struct Data {
        int cooldown_end_getkeys = 0;
        int cooldown_end_gethammers = 0;
        bool keysUsed = false;
        bool freeHammersGiven = false;
        bool itemUnlocked = false;
        ENGINE_FIELDS(cooldown_end_getkeys, cooldown_end_gethammers, keysUsed, freeHammersGiven, itemUnlocked)
    };
    struct Config {
        int ad_reward_hammers = 5;
        int ad_reward_keys = 3;
        int upgrade_use_hammers = 1;
        int cooldown_getkeys = 1800;     // seconds
        int cooldown_gethammers = 1800;  // seconds
        int gems_for_hammers_price = 100;
        int gems_for_hammers_reward = 5;
    };
    struct Gift {
        int keys = 0;
        int hammers = 0;
    };
    static constexpr std::string_view DATA_KEY = "UIBASE_DATA_KEY";

    // ---- set in the template ----
    bool debug_oneClickUnlock = false;
    engine::Ref<engine::GameObject> inputBlocker;
    engine::Ref<engine::GameObject> mainGroup;  // everything but the inspection controls
    engine::Ref<engine::RectTransform> itemSelectionParent;
    engine::Ref<engine::RectTransform> bubbleFitRect;  // the markers' bubbles keep inside it
    engine::Ref<engine::GameObject> notEnoughHammers, notEnoughKeys, notEnoughGems;
    engine::Ref<engine::GameObject> notEnoughHammersDynamic;  // floats up over the tapped marker
    engine::Ref<engine::GameObject> reachLevelToUnlock;
    engine::Ref<engine::Text> reachLevelText;
    engine::Ref<UIBaseInfo> infoBlock;          // its owner is set to this screen
    engine::Ref<UIBaseRewardList> rewardList;  // the room's title, level and reward cards
    engine::Ref<UIBaseBonus> bonus;             // the room's bonus button and bubble
    engine::Ref<engine::Text> hammersText, keysText, gemsText;
    engine::Ref<engine::GameObject> inspectionButton, inspectionGroup, gyroBlock, gyroUnsupported;
    engine::Ref<engine::GameObject> newRoom;
    std::shared_ptr<engine::Template> markerTemplate;
    engine::Ref<UIWeeklyEventRewardPopup> rewardPopup;
    engine::Ref<WatchAdButtonWithCooldown> getKeysButtonAd, getHammersButtonAd;
    engine::Ref<engine::Text> adHammerReward, adKeyReward, gemsForHammersPrice, gemsForHammersReward;
    engine::Ref<engine::Text> upgradeUseHammers;
    engine::Ref<engine::RectTransform> hammerSpawn, keySpawn, hammersSpawnPurchase;
    ENGINE_FIELDS_BASE(UIPanel, debug_oneClickUnlock, inputBlocker, mainGroup, itemSelectionParent, bubbleFitRect, notEnoughHammers, notEnoughHammersDynamic, notEnoughKeys,
                  notEnoughGems, reachLevelToUnlock, reachLevelText, infoBlock, rewardList, bonus,
                  hammersText, keysText, gemsText, inspectionButton, inspectionGroup, gyroBlock,
                  gyroUnsupported, newRoom, markerTemplate, rewardPopup, getKeysButtonAd, getHammersButtonAd,
                  adHammerReward, adKeyReward, gemsForHammersPrice, gemsForHammersReward, upgradeUseHammers,
                  hammerSpawn, keySpawn, hammersSpawnPurchase)

    // ---- state ----
    Config config;
    Data data;
    engine::Ref<Room> currentRoom;
    Base* baseRef = nullptr;
    bool _reloadGame = false;

    static UIBase* Instance() { return instance_; }
    // Raised when the screen closes, after the home menu is shown again (its badge and advert).
    static inline engine::Event<> OnExitHouse;

    // ---- the pure rules ----
    static RoomState GetRoomState(const Room& room);
    static Config ReadConfig(const VorlixKitGameConfig& remote);
    // The first-visit gift for a player holding `keys`: one key when he holds none, and the
    // remote free hammers (clamped to 0..1000).
    static Gift FirstVisitGift(int keys, int freeHammers);
    // Hammers one build tap spends: `step` (or the whole remaining price when it is smaller or
    // `oneClick`), all the player holds when he holds fewer; 0 when he holds none (the tap shows
    // the not-enough note); -1 when the item needs nothing more.
    static int SpendAmount(int price, int progress, int step, int hammers, bool oneClick);
    // Seconds left of a cooldown ending at `end`, shortened by `bonusSeconds`; below 0 = available.
    static int TimeLeft(int end, long long now, int bonusSeconds) { return int(end - now - bonusSeconds); }
    // `shownLevel` is the level as the player reads it (stored level + 1).
    static bool IsBaseUnlockLevelReached(int shownLevel, int unlockLevel, bool anythingUnlocked, int keys);
    static bool IsBaseUnlockLevelReached();
    struct BadgeInput {
        int hammers = 0, keys = 0;
        bool adHammers = false, adKeys = false, giftGiven = false;
        bool unbuiltInOpenRoom = false, closedRoom = false, noRooms = true;
        bool reachable = false;
        int shownLevel = 1, houseLevel = 10;
    };
    static bool Badge(const BadgeInput& in);
    // The upgrade button's figure: `step`, or the selected item's `remaining` price when smaller,
    // or the player's hammers when he holds some but fewer; `shown` (unchanged) for a negative
    // remainder; `step` again for 0.
    static int HammerPrice(int step, int remaining, int hammers, int shown);
    // Whether leaving reloads the level: a world unlocked during the visit.
    static bool ShouldReload(bool unlockedAtShow, bool unlockedNow) { return !unlockedAtShow && unlockedNow; }
    // "{n}D {n}H {n}M" style spans, whole days first (1500 minutes: "1D 1H").
    static std::string TimeSpanText(int minutes);

    // ---- operations ----
    void LoadData();
    void SaveData() const;
    int GetKeysTimeLeft() const;
    int GetHammersTimeLeft() const;
    bool IsAdKeysAvailable();
    bool IsAdHammersAvailable();
    bool CanMoveCamera() const;
    void FocusRoom(Room* r, bool withAnimation);
    void DetachFromCurrentRoom();
    void ShowItemSelection(bool remake);
    void HideItemSelection();
    std::vector<UIItemSelection*> Markers() const;
    void UpdateRoomData(Room* r);
    void UpdateCounters();
    void SetInputBlocked(bool blocked);
    void OnBackButton();
    // The basement hint's button: the camera goes down to the basement, the hint goes for good.
    void MoveToBasement();
    void OnInspectButton();
    void OnExitInspectButton();
    void OnToggleGyroMode();
    void SetCooldownKeys();
    void SetCooldownHammers();
    // The advert buttons' success actions, and hammers bought with gems.
    void OnGetKeysButton();
    void OnGetHammersButton();
    void OnGetHammersForGemsButton();
    // Both advert buttons take their remaining cooldowns.
    void RefreshAdButtons();
    void OnUpgradeItem(UIItemSelection* item);
    // The info block's upgrade button: one build tap on the room's selected item.
    void OnUpgradeButton();
    void UpdateHammerPrice();
    void TryToRefund(UIItemSelection* item);
    void OnNotEnoughKeys(const engine::Vector3& worldPos);
    bool ShouldShowNotification();
    // Debug: logs "SHOULD SHOW NOTIFICATION = True" (or False).
    void NotificationTest();

    void Show() override;
    void Hide() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    void Base_OnItemBuilt(RoomItem& item);
    void Base_OnItemProgress(RoomItem& item);
    void Base_OnRoomStopped(Room& room);
    void Base_OnStartedMovingCamera();
    void Room_OnLockUnlocked();
    void Room_OnRoomOpened();
    void PlaceMarker(UIItemSelection& marker, const RoomItem& item);
    // Gem tokens from the built item's marker to the counter, 0.8 s after the build.
    void FlyGems(const RoomItem& item, int amount);
    // A not-enough note restarted so that it rises from 100 to 200 units above a screen point.
    void FloatNote(const engine::Ref<engine::GameObject>& note, const engine::Vector2& screen);

    engine::Subscription stopped_, moving_, built_, progress_, roomOpened_, lockUnlocked_;
    static inline UIBase* instance_ = nullptr;
};

void ResetUIBaseStatics();
