#pragma once
// The info block of the base screen: what the player can do in the room the camera rests on. A
// closed room shows its key count with the first-lock hint or the open-all-locks caption (or,
// once keys were used and none are left, the not-enough-keys content); an open room shows the hint
// to choose an item to build, an item in progress the upgrade button. The state views fade and
// grow in when the room's state changes; an open and a completed room share one view. The block
// slides out of the way and back on its toggle. Main thread only.
#include <string_view>

#include "base/Base.h"
#include "base/BaseRoomState.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class Room;
class UIBase;

class UIBaseInfo : public engine::Component {
public:
    // ---- set in the template ----
    engine::Ref<engine::RectTransform> rectMe;
    engine::Ref<engine::CanvasGroup> stateClosed, stateOpenPreItem, stateOpenPostItem;
    engine::Ref<engine::GameObject> chooseASpot, chooseASpotVisual;
    engine::Ref<engine::GameObject> tapToUnlockVisual;
    engine::Ref<engine::GameObject> openAllLocks, tapToUnlock;
    engine::Ref<engine::GameObject> stateClosed_viewEnoughKeys, stateClosed_viewNotEnoughKeys;
    engine::Ref<engine::Text> stateClosed_viewKeyPrice;
    float shownY = 0, hiddenY = -400;  // the block's anchored y, slid in and away
    engine::Ref<engine::Text> toggleArrow;  // the slide tab's arrow: points the way the block will go
    ENGINE_FIELDS(rectMe, stateClosed, stateOpenPreItem, stateOpenPostItem, chooseASpot, chooseASpotVisual,
                  tapToUnlockVisual, openAllLocks, tapToUnlock, stateClosed_viewEnoughKeys,
                  stateClosed_viewNotEnoughKeys, stateClosed_viewKeyPrice, shownY, hiddenY, toggleArrow)

    static constexpr std::string_view ARROW_DOWN = "\u25bc", ARROW_UP = "\u25b2";

    // ---- state ----
    engine::Tween chooseASpotAnim, tapToUnlockAnim;
    engine::Ref<UIBase> owner;
    bool shown = true;
    engine::Ref<Room> room;
    BaseRoomState lastState = BaseRoomState::NONE;
    bool keyAdShown = false;

    // The closed view's content: no keys to spend once keys were used and none are left.
    static bool NoKeysToSpend(int keys, bool keysUsed) { return keys <= 0 && keysUsed; }
    // The hint to choose a first item: no item was ever built and a hammer is in hand.
    static bool WantsChooseHint(bool itemUnlocked, int hammers) { return !itemUnlocked && hammers > 0; }

    void Setup(Room* r, bool with_animation);
    // Enters the room's state (taken now) after `delay` unscaled seconds; Hide cancels it.
    void Show(bool with_animation, float delay);
    void Hide(bool with_animation);
    void UpdateData(bool with_animation);
    void EnterState(BaseRoomState s, bool with_animation);
    void ExitAllStates(bool with_animation);
    void UpdateStates(bool with_animation);
    engine::CanvasGroup* GetViewForState(BaseRoomState s) const;
    void ShowState(BaseRoomState s, bool with_animation);
    void HideState(BaseRoomState s, bool with_animation);
    void EnterView(bool with_animation);
    void ExitView(bool with_animation);
    void OnToggleVisibleButton();

    void OnDestroy() override;

private:
    void SetChooseHint(bool wanted, bool with_animation);
    void DrawArrow();
    engine::Tween slide_;
};
