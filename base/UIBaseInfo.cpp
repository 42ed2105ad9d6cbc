/*
 * Chooses which view answers taps for the state of the bound room, and keeps its key texts and
 * hints current. Setup, Show and UpdateData turn the room into a state through
 * UIBase::GetRoomState and pass it to EnterState, which hides the other views and shows one;
 * lastState makes a repeated state a no-op. UpdateStates then reads keys and hammers from Var and
 * the used and unlocked flags from the owner screen. Sliding the block is separate and rests on
 * the shown flag alone. Setup has to come first, because Show and UpdateData return without a
 * room.
 */
#include "base/UIBaseInfo.h"

#include <string>

#include "base/Room.h"
#include "base/UIBase.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/UITweens.h"
#include "foundation/Var.h"

namespace {

constexpr BaseRoomState kStates[] = {BaseRoomState::CLOSED, BaseRoomState::OPEN_PRE_ITEM,
                                     BaseRoomState::OPEN_POST_ITEM, BaseRoomState::COMPLETED};

// Must agree with GetViewForState: states that share a canvas group there have to count as shared
// here, or moving between them replays the grow-in.
bool SharesView(BaseRoomState a, BaseRoomState b) {
    auto open = [](BaseRoomState s) { return s == BaseRoomState::OPEN_PRE_ITEM || s == BaseRoomState::COMPLETED; };
    return open(a) && open(b);
}

// A hint's graphic bobs up 25 units and back for as long as the hint stands.
engine::Tween Bob(engine::GameObject& visual) {
    engine::RectTransform* rt = visual.GetComponent<engine::RectTransform>();
    if (!rt) return {};
    // Resetting y to 0 lets a bob that was killed halfway, at 17 for instance, start from the base
    // line again instead of drifting.
    const engine::Vector2 start{rt->AnchoredPosition().x, 0};
    rt->SetAnchoredPosition(start);
    return engine::UITweens::AnchorPosition(*rt, {start.x, 25}, 0.85f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace

engine::CanvasGroup* UIBaseInfo::GetViewForState(BaseRoomState s) const {
    switch (s) {
        case BaseRoomState::CLOSED: return stateClosed.Get();
        case BaseRoomState::OPEN_POST_ITEM: return stateOpenPostItem.Get();
        case BaseRoomState::OPEN_PRE_ITEM:
        case BaseRoomState::COMPLETED: return stateOpenPreItem.Get();
        case BaseRoomState::NONE: break;
    }
    return nullptr;
}

void UIBaseInfo::HideState(BaseRoomState s, bool /*with_animation*/) {
    engine::CanvasGroup* view = GetViewForState(s);
    if (!view) return;
    // A running fade would raise alpha again after it is set to 0. The object stays active, so
    // raycasts have to go off too, or the unseen view would still take taps.
    engine::Tweens::Kill(view);
    view->blocksRaycasts = false;
    view->interactable = false;
    view->alpha = 0;
}

void UIBaseInfo::ShowState(BaseRoomState s, bool with_animation) {
    engine::CanvasGroup* view = GetViewForState(s);
    if (!view) return;
    engine::Tweens::Kill(view);
    engine::Tweens::Kill(&view->GetTransform());
    view->GetGameObject().SetActive(true);
    view->blocksRaycasts = true;
    view->interactable = true;
    if (!with_animation) {
        view->alpha = 1;
        view->GetTransform().SetLocalScale({1, 1, 1});
        return;
    }
    // The view unfolds vertically from height 0 in 0.35 s; the fade waits 0.15 s and takes 0.2 s,
    // so both end together.
    view->alpha = 0;
    engine::UITweens::Fade(*view, 1, 0.2f).SetDelay(0.15f);
    view->GetTransform().SetLocalScale({1, 0, 1});
    engine::TransformTweens::Scale(view->GetTransform(), 1.0f, 0.35f).SetEase(engine::Ease::OutQuint);
}

void UIBaseInfo::EnterState(BaseRoomState s, bool with_animation) {
    // Going from OPEN_PRE_ITEM to COMPLETED only records the new state; going from CLOSED to
    // either one swaps views.
    if (s == lastState || SharesView(s, lastState)) {
        lastState = s;
        return;
    }
    lastState = s;
    for (BaseRoomState other : kStates)
        if (other != s && GetViewForState(other) != GetViewForState(s)) HideState(other, with_animation);
    ShowState(s, with_animation);
}

void UIBaseInfo::ExitAllStates(bool with_animation) {
    // Forgetting the state lets the next EnterState show the same state again instead of taking it
    // for a repeat.
    lastState = BaseRoomState::NONE;
    for (BaseRoomState s : kStates) HideState(s, with_animation);
}

void UIBaseInfo::Setup(Room* r, bool with_animation) {
    room = r;
    if (!r) return;
    EnterState(UIBase::GetRoomState(*r), with_animation);
    UpdateStates(false);
}

void UIBaseInfo::Show(bool with_animation, float delay) {
    const Room* r = room.Get();
    if (!r) return;
    const BaseRoomState s = UIBase::GetRoomState(*r);
    // The callback holds a raw this, so the target is what lets Hide and OnDestroy cancel it in
    // time.
    engine::Tweens::DelayedCall(delay, [this, s, with_animation] { EnterState(s, with_animation); }, true).SetTarget(this);
}

void UIBaseInfo::Hide(bool with_animation) {
    // A Show still waiting out its delay would otherwise bring a view back after the hide.
    engine::Tweens::Kill(this);
    ExitAllStates(with_animation);
}

void UIBaseInfo::UpdateData(bool with_animation) {
    const Room* r = room.Get();
    if (!r) return;
    EnterState(UIBase::GetRoomState(*r), with_animation);
    UpdateStates(with_animation);
}

void UIBaseInfo::UpdateStates(bool with_animation) {
    const int keys = Var::GetKeys();
    const UIBase* screen = owner.Get();
    // Without an owner both flags are false, so the closed view keeps its tap-to-unlock side even
    // at 0 keys.
    const bool keysUsed = screen && screen->data.keysUsed;
    const bool itemUnlocked = screen && screen->data.itemUnlocked;
    if (stateClosed_viewKeyPrice) stateClosed_viewKeyPrice->SetText(std::to_string(keys));
    const bool noKeys = NoKeysToSpend(keys, keysUsed);
    if (stateClosed_viewNotEnoughKeys) stateClosed_viewNotEnoughKeys->SetActive(noKeys);
    if (stateClosed_viewEnoughKeys) stateClosed_viewEnoughKeys->SetActive(!noKeys);

    if (tapToUnlock) tapToUnlock->SetActive(!keysUsed);
    if (openAllLocks) openAllLocks->SetActive(keysUsed);
    if (!keysUsed) {
        // The check keeps each refresh from throwing a running bob back to y 0.
        if (!tapToUnlockAnim.IsActive() && tapToUnlockVisual) tapToUnlockAnim = Bob(*tapToUnlockVisual);
    } else {
        tapToUnlockAnim.Kill();
    }

    SetChooseHint(WantsChooseHint(itemUnlocked, Var::GetHammers()), with_animation);

    // When the last key is spent, noKeys turns true and the view is hidden at once and grown in
    // again, so the new content arrives with a transition. Clearing lastState through
    // ExitAllStates is what makes EnterState act here.
    if (with_animation && noKeys != keyAdShown) {
        ExitAllStates(false);
        if (const Room* r = room.Get()) EnterState(UIBase::GetRoomState(*r), true);
    }
    keyAdShown = noKeys;
}

void UIBaseInfo::SetChooseHint(bool wanted, bool with_animation) {
    if (wanted) {
        if (!chooseASpotAnim.IsActive() && chooseASpotVisual) chooseASpotAnim = Bob(*chooseASpotVisual);
    } else {
        chooseASpotAnim.Kill();
    }
    engine::GameObject* hint = chooseASpot.Get();
    if (!hint) return;
    engine::Transform& t = hint->GetTransform();
    // A shrink still under way would end by switching off a hint that is wanted again.
    engine::Tweens::Kill(&t);
    if (!with_animation) {
        hint->SetActive(wanted);
        t.SetLocalScale(engine::Vector3{1, 1, 1} * (wanted ? 1.0f : 0.0f));
        return;
    }
    if (wanted) {
        hint->SetActive(true);
        engine::TransformTweens::Scale(t, 1.0f, 0.35f).SetEase(engine::Ease::OutQuart);
    } else if (hint->ActiveSelf()) {
        // The hint is switched off only once the shrink ends, or it would vanish without being
        // seen to shrink.
        engine::TransformTweens::Scale(t, 0.0f, 0.35f).SetEase(engine::Ease::OutQuart).OnComplete([hint] {
            hint->SetActive(false);
        });
    }
}

void UIBaseInfo::EnterView(bool with_animation) {
    if (shown) return;
    // The flag turns before DrawArrow reads it, and before the rect check, so the arrow is right
    // even without a rect.
    shown = true;
    DrawArrow();
    slide_.Kill();
    engine::RectTransform* rt = rectMe.Get();
    if (!rt) return;
    const engine::Vector2 to{rt->AnchoredPosition().x, shownY};
    if (with_animation)
        slide_ = engine::UITweens::AnchorPosition(*rt, to, 0.35f).SetEase(engine::Ease::InOutCirc);
    else
        rt->SetAnchoredPosition(to);
}

void UIBaseInfo::ExitView(bool with_animation) {
    if (!shown) return;
    shown = false;
    DrawArrow();
    engine::RectTransform* rt = rectMe.Get();
    if (!rt) return;
    const engine::Vector2 to{rt->AnchoredPosition().x, hiddenY};
    if (with_animation)
        slide_ = engine::UITweens::AnchorPosition(*rt, to, 0.35f).SetEase(engine::Ease::InOutCirc);
    else
        rt->SetAnchoredPosition(to);
}

void UIBaseInfo::DrawArrow() {
    if (engine::Text* arrow = toggleArrow.Get()) arrow->SetText(shown ? ARROW_DOWN : ARROW_UP);
}

void UIBaseInfo::OnToggleVisibleButton() {
    if (shown)
        ExitView(true);
    else
        EnterView(true);
}

void UIBaseInfo::OnDestroy() {
    // Drops a pending Show; the looping bobs never end by themselves and need their own kills.
    engine::Tweens::Kill(this);
    chooseASpotAnim.Kill();
    tapToUnlockAnim.Kill();
    slide_.Kill();
}
