#pragma once
// The bonus widget of the base screen: a button showing whether the room's permanent bonus is
// reached (the room is complete), with a mark until that bonus was looked at, and a bubble that
// names the bonus. Opening the bubble of a completed room records, once for good, that its bonus
// was seen: one integer per room type in the key-value store, "<roomtype>_BONUS_SEEN" in lower
// case. A touch outside the widget closes the bubble. Main thread only.
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/anim/ButtonAnimation.h"
#include "screens/widgets/PopoverBubble.h"

class Room;
namespace engine {
struct Finger;
}

class UIBaseBonus : public engine::Component {
public:
    // ---- set in the template ----
    engine::Ref<engine::GameObject> bonusNotReached, bonusReached, bonusNotSeen;
    engine::Ref<YoYoButton> yoyoEffect;
    std::vector<engine::Ref<engine::RectTransform>> rectsToCheck;
    engine::Ref<PopoverBubble> bubble;
    engine::Ref<engine::GameObject> viewBonusCash;
    engine::Ref<engine::Text> bonusCashValue;
    engine::Ref<engine::GameObject> viewBonusDice;
    engine::Ref<engine::Text> bonusDiceValue;
    engine::Ref<engine::GameObject> viewBonusGemsKiosks;
    engine::Ref<engine::Text> bonusGemsKiosksValue;
    engine::Ref<engine::GameObject> viewBonusHammersKiosks;
    engine::Ref<engine::Text> bonusHammersKiosksValue;
    engine::Ref<engine::GameObject> viewBonusMissionRewardMultiplier;
    engine::Ref<engine::Text> bonusMissionRewardMultiplierValue;
    engine::Ref<engine::GameObject> viewBonusMissionRewardPuzzle;
    engine::Ref<engine::Text> bonusMissionRewardPuzzleValue;
    engine::Ref<engine::GameObject> doubleDamageReward;
    engine::Ref<engine::Text> doubleDamageChance;
    engine::Ref<engine::GameObject> shorterTimersReward;
    engine::Ref<engine::Text> timer;
    engine::Ref<engine::GameObject> hammersRefund;
    engine::Ref<engine::Text> hammersRefundChanceText;
    engine::Ref<engine::GameObject> newWorldReward;
    ENGINE_FIELDS(bonusNotReached, bonusReached, bonusNotSeen, yoyoEffect, rectsToCheck, bubble, viewBonusCash,
                  bonusCashValue, viewBonusDice, bonusDiceValue, viewBonusGemsKiosks, bonusGemsKiosksValue,
                  viewBonusHammersKiosks, bonusHammersKiosksValue, viewBonusMissionRewardMultiplier,
                  bonusMissionRewardMultiplierValue, viewBonusMissionRewardPuzzle, bonusMissionRewardPuzzleValue,
                  doubleDamageReward, doubleDamageChance, shorterTimersReward, timer, hammersRefund,
                  hammersRefundChanceText, newWorldReward)

    // ---- state ----
    engine::Ref<Room> room;
    Base::RoomBonusData data;
    bool visible = false;  // the bubble is open

    // The store key of the seen mark of `type`: "gta_BONUS_SEEN" for GTA.
    static std::string SeenKey(Base::RoomType type);
    // A timer bonus of `minutes`: "-1H 30M", "-2H", whole days first ("-1D 1H" for 1500).
    static std::string GetTimeSpanString(int minutes);

    void Setup(Room* r);
    void UpdateData(Room* r);
    void Show(bool with_animation);
    void Hide(bool with_animation);
    void OnOpenButton();
    bool WasBonusSeen() const;
    void SetBonusSeen();
    void HideOnTouch(const engine::Finger& finger);

    void Start() override;
    void OnDestroy() override;

private:
    void RestoreBubbleAtFullScale();
    engine::Subscription fingerDown_;
};
