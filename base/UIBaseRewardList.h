#pragma once
// The room's title card on the base screen: its name, its level out of ten with a bar and a star,
// and, while the room is being built, the cards of the gun and the outfit it gives (UIBaseReward),
// each marked once claimed. The screen sets it up on each room the camera stops on and refreshes
// it after each lock, build step and build. Main thread only.
#include <vector>

#include "base/Base.h"
#include "base/BaseRoomState.h"
#include "base/UIBaseProgressElement.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/records/Unlocks.h"
#include "foundation/records/WeaponTypes.h"

class Room;

// One reward card: a face per kind of reward and a claimed overlay with its mark.
class UIBaseReward : public engine::Component {
public:
    engine::Ref<engine::RectTransform> viewCash, viewHammers, viewGems, viewGun, viewOutfit;
    engine::Ref<engine::CanvasGroup> claimedOverlay, claimedMark;
    engine::Ref<engine::Text> value;
    engine::Ref<engine::Transform> gunPreview;  // holds the gun's model on the gun face
    engine::Ref<engine::Image> outfitIcon;       // the outfit's picture (or its colour) on the outfit face
    ENGINE_FIELDS(viewCash, viewHammers, viewGems, viewGun, viewOutfit, claimedOverlay, claimedMark, value,
                  gunPreview, outfitIcon)

    bool claimed = false;

    // The face of the reward and the claimed look, at once.
    void Setup(Base::RewardType rewardType, Base::CurrencyType currencyType, int value, bool isClaimed);
    // The claimed look changes, animated or at once; nothing when it already matches.
    void UpdateData(bool with_animation, bool isClaimed);
    // The card pops from 0 to `toScale` over 0.25 s after `delay`, or is set to it.
    void Show(bool with_animation, float delay, float toScale);
    void Test() { UpdateData(true, true); }
    // The picture on the gun face and on the outfit face.
    void ShowGun(WeaponType gun);
    void ShowOutfit(Unlocks::Outfit outfit);

    void OnDestroy() override;
};

class UIBaseRewardList : public engine::Component {
public:
    engine::Ref<engine::Image> roomProgressBar;
    engine::Ref<engine::Text> roomLevel;
    engine::Ref<engine::RectTransform> roomLevelStar;
    engine::Ref<engine::Text> roomTitle;
    engine::Ref<engine::CanvasGroup> roomTitleAndProgress;
    engine::Ref<engine::RectTransform> rewards;
    engine::Ref<UIBaseReward> rewardGun, rewardOutfit;
    // The bar's steps, one per level point (the currency items, then the gun and the outfit).
    std::vector<engine::Ref<UIBaseProgressElement>> levelSteps;
    ENGINE_FIELDS(roomProgressBar, roomLevel, roomLevelStar, roomTitle, roomTitleAndProgress, rewards, rewardGun,
                  rewardOutfit, levelSteps)

    std::vector<Base::ItemReward> currentCommonRewardsData;
    bool wasShown = false;
    engine::Ref<Room> room;

    // The level of a room as the card counts it: 0 while closed, 10 once complete, else one each
    // for a claimed gun and outfit and one per built currency item of its reward row.
    static int Level(bool opened, bool complete, bool gunClaimed, bool outfitClaimed, int currencyClaimed);
    // The bar's fill for an opened room: level out of the row's length plus the gun and the outfit.
    static float Fill(int level, int rowLength) { return float(level) / float(rowLength + 2); }
    // Cards only while the room is being built (OPEN_PRE_ITEM or OPEN_POST_ITEM).
    static bool ShouldShowRewards(const Room& room);

    void Setup(Room* r, bool force);
    // Shows the list; returns the extra delay for what follows (0.1 s when the title card popped in).
    float Show(bool with_animation, float delay);
    void Hide(bool with_animation);
    void Detach() { room.Reset(); }
    void UpdateData(bool with_animation);
    void UpdateRoomLevel(bool with_animation);
    int CurrentLevel() const;

    void OnDestroy() override;
};
