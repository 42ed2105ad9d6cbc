/*
 * Shows and hides the weekly board screen, keeps its views in step with the event's status, and
 * works out how many dice adverts may still give. Show calls Initialize, whose work runs once: it
 * subscribes to the logic, builds cards and board, and loads the saved record. After that the
 * logic's events drive the redraws through the same handlers Show calls directly. Dice come from
 * Var and the week's progress from UIWeeklyEventLogic; `data` holds just the advert debt and the
 * auto-roll choice, and must be loaded before advert times are read. Tweens carry a target so that
 * a new animation can stop the running one.
 */
#include "meta/weekly/UIWeeklyEvent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/data/Fields.h"
#include "engine/data/KeyValueStore.h"
#include "engine/input/Input.h"
#include "engine/core/Engine.h"
#include "engine/time/Ease.h"
#include "engine/time/Time.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/UITweens.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/Var.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "meta/weekly/WeeklySounds.h"
#include "screens/BackButton.h"
#include "screens/UIController.h"
#include "screens/header/UICurrencyHeader.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Reward = UIWeeklyEventReward::RewardData;
using TileKind = WeeklyTile::RewardType;

// Scene references may be unset, so an empty one is skipped. Refs to a GameObject itself take the
// plain overload below, which C++ prefers over this template.
template <class T> void SetActive(const engine::Ref<T>& ref, bool on) {
    if (T* t = ref.Get()) t->GetGameObject().SetActive(on);
}
void SetActive(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (engine::GameObject* o = ref.Get()) o->SetActive(on);
}
template <class T> bool IsActive(const engine::Ref<T>& ref) {
    T* t = ref.Get();
    if constexpr (std::is_same_v<T, engine::GameObject>) return t && t->ActiveSelf();
    else return t && t->GetGameObject().ActiveSelf();
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

// Replaces the first {0}, then the first {1}: "{0}/{1} LAPS" with "3" and "4" gives "3/4 LAPS". A
// text without a placeholder comes back unchanged, so a translation may leave one out.
std::string Fill(std::string text, const std::string& a, const std::string& b = {}) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, a);
    if (auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, b);
    return text;
}

// Null when there is no UIController or when the money header is of another type, so callers must
// check.
UICurrencyHeader* Header() {
    UIController* ui = UIController::Instance();
    return ui ? dynamic_cast<UICurrencyHeader*>(ui->GetHeader(Headers::Money)) : nullptr;
}

// Kills every tween that has the transform as its target, not just a scale, before the new one
// starts.
void ScaleTo(engine::Transform* t, float end, float duration, engine::Ease ease, float delay = 0) {
    if (!t) return;
    engine::Tweens::Kill(t);
    engine::TransformTweens::Scale(*t, end, duration).SetEase(ease).SetDelay(delay).SetTarget(t);
}

// Animates x alone and reads y afresh at each step, so a change of y during the slide is kept.
// Unlike ScaleTo it kills nothing; SwapButtonRows stops the old tweens before calling it and
// FadeGroup.
void MoveLocalX(engine::RectTransform* r, float x, float duration, float delay) {
    if (!r) return;
    engine::Tweens::To([r] { return r->AnchoredPosition().x; },
                       [r](float v) { r->SetAnchoredPosition(Vector2(v, r->AnchoredPosition().y)); }, x, duration)
        .SetEase(engine::Ease::InOutSine)
        .SetDelay(delay)
        .SetTarget(r);
}

void FadeGroup(engine::CanvasGroup* g, float alpha, float duration, float delay) {
    if (!g) return;
    engine::UITweens::Fade(*g, alpha, duration).SetDelay(delay).SetTarget(g);
}

// The roll row and the no-dice row share one place: `shown` slides in from `side` (-1 left, +1 right)
// of it by the roll row's width while `hidden` slides out the other way and fades.
void SwapButtonRows(engine::RectTransform* shown, engine::CanvasGroup* shownGroup, engine::RectTransform* hidden,
                    engine::CanvasGroup* hiddenGroup, float side, bool with_animation) {
    if (!shown || !hidden) return;
    // Stop an unfinished swap first, or its slides and fades would go on pulling the rows against
    // the new ones.
    for (engine::Object* o : {static_cast<engine::Object*>(shown), static_cast<engine::Object*>(hidden),
                              static_cast<engine::Object*>(shownGroup), static_cast<engine::Object*>(hiddenGroup)})
        if (o) engine::Tweens::Kill(o);
    // The wanted row is already in place: no slide is replayed, only the other row is switched
    // off. This lets SetDiceCount ask for the same row again and again.
    if (shown->GetGameObject().ActiveSelf() && shown->AnchoredPosition().x == 0) {
        hidden->GetGameObject().SetActive(false);
        return;
    }
    shown->GetGameObject().SetActive(true);
    hidden->GetGameObject().SetActive(true);
    // After an animated swap the hidden row stays active, merely moved aside and faded, so this
    // flag is what stops it from catching taps.
    if (shownGroup) shownGroup->blocksRaycasts = true;
    if (hiddenGroup) hiddenGroup->blocksRaycasts = false;
    if (with_animation) {
        // The roll row's off-place is on the left and the no-dice row's on the right. With a width
        // of 600 and side -1, the roll row comes from -600 to 0 while the no-dice row leaves to
        // +600; with side 1 both go back the same way.
        const float w = side < 0 ? shown->Size().x : hidden->Size().x;  // the roll row's width
        shown->SetAnchoredPosition(Vector2(side * w, shown->AnchoredPosition().y));
        MoveLocalX(shown, 0, 0.5f, 0);
        MoveLocalX(hidden, -side * w, 0.4f, 0.1f);
        FadeGroup(hiddenGroup, 0, 0.3f, 0.2f);
        FadeGroup(shownGroup, 1, 0.3f, 0);
    } else {
        hidden->GetGameObject().SetActive(false);
        if (shownGroup) shownGroup->alpha = 1;
        if (hiddenGroup) hiddenGroup->alpha = 0;
        shown->SetAnchoredPosition(Vector2(0, shown->AnchoredPosition().y));
    }
}

}  // namespace

// ---- life cycle ----

void UIWeeklyEvent::Awake() {
    // The popup reports claimed rewards back to the screen through this interface.
    if (UIWeeklyEventRewardPopup* popup = rewardPopup.Get()) popup->parent = engine::Ref<IRewardPopupParent>(this);
}

// Lets the opening play again after each enable; OpenViews sets the flag once it has run.
void UIWeeklyEvent::OnEnable() { playedOpenAnim = false; }

void UIWeeklyEvent::OnDestroy() {
    // The opening sequence has this screen as its target and its callback uses `this`, so it must
    // not outlive the screen. The subscriptions below capture `this` as well.
    engine::Tweens::Kill(this);
    logicEvents_.clear();
}

UIWeeklyEventLogic* UIWeeklyEvent::Logic() {
    // Looks the logic up again as long as the reference is empty. The result can still be null, so
    // callers check it.
    if (!logic) logic = engine::Ref<UIWeeklyEventLogic>(UIWeeklyEventLogic::Find());
    return logic.Get();
}

// Returns a copy, or the type's default values when there is no logic, so callers can read it
// without a check.
UIWeeklyEventLogic::Config UIWeeklyEvent::Config() {
    UIWeeklyEventLogic* l = Logic();
    return l ? l->config : UIWeeklyEventLogic::Config{};
}

void UIWeeklyEvent::Initialize() {
    // Show calls this every time; the flag keeps the events from being subscribed twice.
    if (initialized) return;
    initialized = true;
    UIWeeklyEventMap* board = map.Get();
    if (board) {
        board->parent = this;
        board->positioned = false;
    }
    UIWeeklyEventLogic* l = Logic();
    if (!l) {
        engine::Log::Error("UIWeeklyEvent: the scene has no UIWeeklyEventLogic; the board stays empty");
        return;
    }
    l->parent = this;
    logicEvents_.push_back(l->OnTimerUpdated.Subscribe([this] { Logic_OnTimerUpdated(); }));
    logicEvents_.push_back(l->OnDataReset.Subscribe([this] { Logic_OnDataReset(); }));
    logicEvents_.push_back(l->OnDataUpdated.Subscribe([this] { Logic_OnDataUpdated(); }));
    InitRewards();
    UpdateProgress(false);
    if (board) {
        board->SetupMap(l->GetMap(board->GetMapSize()));
        board->SetPathPosition(l->data.progress, true, nullptr);
    }
    // Must come before the advert button's setup, since the time left passed there is computed
    // from the loaded timestamp.
    LoadData();
    if (WatchAdButtonWithCooldown* ad = adButtonLogic.Get())
        ad->Setup(kAdPlacement, [this] { OnAdForDiceButton(); }, GetAdButtonTimeRemainingNext(), nullptr, 10);
    adButtonUpdateTimer = 0;
    UpdateAdButtonState(false);
    OpenViews(*l);
}

void UIWeeklyEvent::OpenViews(const UIWeeklyEventLogic& l) {
    // With both groups off, ActivateViews cannot take a view for already shown, so the ribbon
    // drops in again at every opening.
    SetActive(cooldownGroup, false);
    SetActive(noInternetGroup, false);
    const UIWeeklyEventLogic::Status noted = l.status;
    // Has to run before the input is blocked below, because ActivateViews does nothing while the
    // blocker is active.
    ActivateViews(true);
    // Only an open board gets the pop-in and its sound, and the input stays blocked until
    // OpenAnim's sequence completes.
    if (noted == UIWeeklyEventLogic::Status::ACTIVE) {
        SetInputBlocked(true, false);
        OpenAnim();
        PlayWeeklySound(&Sounds::boardAppear);
    }
    playedOpenAnim = true;
}

void UIWeeklyEvent::Show() {
    UIPanel::Show();
    // Does its work at the first Show only, and before anything below reads the logic, the record
    // or the cards.
    Initialize();
    UIWeeklyEventLogic* l = Logic();
    if (!l) return;
    AnalyticsLogger::LogDiceEventGameVisit(l->data.weeksPassed);
    SetInputBlocked(false, true);
    if (UIWeeklyEventRollingView* view = rollingView.Get()) view->Hide(false);
    ShowButtonView(true);
    OnMuffleMusic.Invoke();
    SetActive(rewardPopup, false);
    SetActive(rollNextButton, false);
    const int dice = Var::GetDice();
    // Puts the right row in place without a slide. SetDiceCount below asks for the same row with
    // animation, finds it in place and leaves it there.
    if (dice <= 0) OpenNoDiceButtons(false);
    else OpenRollButtons(false);
    SetDiceCount(dice, true, true);
    UpdateAdButtonState(false);
    InitDiceButtonLabels();
    for (const auto& die : activeDice) SetActive(die, false);
    SetActive(diceLostLabel, false);
    SetActive(fadeTextCash, false);
    SetActive(fadeTextGems, false);
    // At the first Show, Initialize has already played the opening and set the flag. This covers
    // later shows, after OnEnable has cleared it.
    if (!playedOpenAnim) OpenViews(*l);
    SetActive(lapCompleted, false);
    // Calls the handlers by hand to catch up with what changed while the screen was closed. Laps
    // are claimed before the reset handler rebuilds the cards, so the cards are drawn from the
    // claimed count.
    Logic_OnTimerUpdated();
    Logic_OnDataUpdated();
    Logic_OnDataReset();
    SetActive(notEnoughGems, false);
    UpdateAutoRollToggle(false);
    SetAutoRollToggleShown(false, false);
    if (WatchAdButtonWithCooldown* ad = adButtonLogic.Get()) ad->SetCooldownLeft(GetAdButtonTimeRemainingNext());
}

void UIWeeklyEvent::Hide() {
    UIPanel::Hide();
    if (UIWeeklyEventLogic* l = Logic()) AnalyticsLogger::LogDiceEventExit(l->data.weeksPassed);
    // Rewards are stored before the header shows them, so leaving in the middle of a roll has to
    // refresh both counters here.
    if (UICurrencyHeader* header = Header()) {
        if (UIMoney* m = header->money.Get()) m->UpdateMoney(false);
        if (UIGems* g = header->gems.Get()) g->UpdateGems(false);
    }
    OnExitDiceGame.Invoke();
}

// Undoes the muffling that Show asked for; Hide by itself does not touch the music.
void UIWeeklyEvent::OnCloseButton() {
    Hide();
    OnUnMuffleMusic.Invoke();
    PlayWeeklySound(&Sounds::closeDiceGame);
}

void UIWeeklyEvent::OnBackButton() {
    // While the input is blocked, as during the opening, the press is dropped and BackButton is
    // not told to finish.
    if (!backButtonFunctionality) return;
    OnCloseButton();
    if (BackButton* back = GetGameObject().GetComponent<BackButton>()) back->Finish(true);
}

void UIWeeklyEvent::Update() {
    // Holding S slows the board down, to watch a hop or a lap wave closely.
    engine::Time::SetTimeScale(engine::Input::GetKey(engine::KeyCode::S) ? 0.15f : 1.0f);
    // The advert offer matters only to a player without dice, so its refresh rests while any are
    // left.
    if (Var::GetDice() > 0) return;
    // Unscaled time keeps the refresh at once a second even while the board is slowed down.
    adButtonUpdateTimer += engine::Time::UnscaledDeltaTime();
    if (adButtonUpdateTimer >= 1) {
        // Subtracting instead of zeroing keeps the remainder: 1.02 s leaves 0.02 s for the next
        // round, so the rhythm does not drift.
        adButtonUpdateTimer -= 1;
        UpdateAdButtonState(false);
    }
}

void UIWeeklyEvent::OnApplicationFocus(bool focus) {
    // The button is set up in Initialize, so there is nothing to correct before that. Afterwards
    // the time left is recomputed from server time, as the countdown may have fallen behind while
    // the app was away.
    if (!focus || !initialized) return;
    if (WatchAdButtonWithCooldown* ad = adButtonLogic.Get()) ad->SetCooldownLeft(GetAdButtonTimeRemainingNext());
}

void UIWeeklyEvent::SetInputBlocked(bool blocked, bool backButtonEnabled) {
    SetActive(inputBlocker, blocked);
    if (engine::Button* back = backButton.Get()) back->SetInteractable(backButtonEnabled);
    // OnBackButton tests this flag, so a back press that does not come through the button obeys
    // the same block.
    backButtonFunctionality = backButtonEnabled;
}

// ---- views ----

void UIWeeklyEvent::ActivateViews(bool with_animation) {
    // A status change during the opening is not shown at once; the next timer update after the
    // input is free picks it up.
    if (IsActive(inputBlocker)) return;
    UIWeeklyEventLogic* l = Logic();
    if (!l) return;
    engine::CanvasGroup* cooldown = cooldownGroup.Get();
    engine::CanvasGroup* offline = noInternetGroup.Get();
    auto fadeOut = [with_animation](engine::CanvasGroup* g) {
        if (!g) return;
        engine::Tweens::Kill(g);
        if (!with_animation) {
            g->GetGameObject().SetActive(false);
            return;
        }
        // The group stays active until the fade ends, so IsActive still reports it during these
        // 0.25 s.
        engine::UITweens::Fade(*g, 0.0f, 0.25f).SetTarget(g).OnComplete([g] { g->GetGameObject().SetActive(false); });
    };
    auto fadeIn = [with_animation](engine::CanvasGroup* g) {
        if (!g) return;
        // Without this, a fade-out still running would switch the group off at its end, although
        // it should now be showing.
        engine::Tweens::Kill(g);
        g->GetGameObject().SetActive(true);
        if (!with_animation) {
            g->alpha = 1;
            return;
        }
        engine::UITweens::Fade(*g, 1.0f, 0.25f).SetTarget(g);
    };
    auto drop = [this, with_animation](engine::Transform* ribbon) {
        if (!ribbon) return;
        engine::Tweens::Kill(ribbon);
        // Both ribbons take x and z from the cooldown ribbon, so they hang in the same place. Only
        // y is animated, by default from 200 down to 0.
        Vector3 p = ribbonCooldown ? ribbonCooldown->LocalPosition() : ribbon->LocalPosition();
        p.y = with_animation ? ribbonYAnimStart : ribbonYAnimEnd;
        ribbon->SetLocalPosition(p);
        if (!with_animation) return;
        engine::TransformTweens::MoveLocal(*ribbon, Vector3(p.x, ribbonYAnimEnd, p.z), 0.5f)
            .SetEase(engine::Ease::OutElastic, 1, 2.3f)
            .SetTarget(ribbon);
    };
    switch (l->status) {
        case UIWeeklyEventLogic::Status::ACTIVE:
            fadeOut(cooldown);
            fadeOut(offline);
            break;
        case UIWeeklyEventLogic::Status::COOLDOWN:
            // Timer updates call this repeatedly; when this view alone is already up, leaving here
            // keeps the ribbon from dropping again each time. The offline case does the same.
            if (IsActive(cooldownGroup) && !IsActive(noInternetGroup)) break;
            fadeIn(cooldown);
            fadeOut(offline);
            drop(ribbonCooldown.Get());
            break;
        case UIWeeklyEventLogic::Status::NO_INTERNET:
            if (IsActive(noInternetGroup) && !IsActive(cooldownGroup)) break;
            fadeOut(cooldown);
            fadeIn(offline);
            drop(ribbonNoInternet.Get());
            break;
    }
}

void UIWeeklyEvent::OpenAnim() {
    // Stops an opening still running, as its sequence has the screen as target, before the parts
    // are set back to scale 0.
    engine::Tweens::Kill(this);
    for (auto* group : {timeParent.Get(), progressParent.Get(), buttonParent.Get()})
        if (group) group->SetLocalScale(Vector3(0));
    if (engine::RectTransform* r = rewardParent.Get()) r->SetLocalScale(Vector3(0));
    engine::Sequence seq = engine::Tweens::NewSequence();
    if (UIWeeklyEventMap* board = map.Get()) seq.Append(board->PlayOpenAnim(0));
    auto pop = [&seq](engine::Transform* t, float delay) {
        // Join lets the pops run alongside the map's animation instead of after it, each with its
        // own delay.
        if (t) seq.Join(engine::TransformTweens::Scale(*t, 1.0f, 0.2f).SetEase(engine::Ease::OutQuint).SetDelay(delay));
    };
    // The time block comes last: 0.65 s delay plus 0.2 s growth means the sequence, and with it
    // the input block, lasts at least 0.85 s when that block is set.
    pop(timeParent.Get(), 0.65f);
    pop(rewardParent.Get(), 0.025f);
    pop(progressParent.Get(), 0.05f);
    pop(buttonParent.Get(), 0.075f);
    seq.OnComplete([this] { SetInputBlocked(false, true); });
    seq.SetTarget(this);
}

void UIWeeklyEvent::UpdateProgress(bool with_animation) {
    UIWeeklyEventLogic* l = Logic();
    if (!l) return;
    const int highest = l->GetHighestCurrentRequirement();
    const int claimed = l->data.claimedProgress;
    // Claimed 3 of 4 gives 0.75, and 5 of 4 is held at 1. With no requirement at all the bar
    // counts as full, which also avoids a division by zero.
    const float fill = highest > 0 ? std::clamp(float(claimed) / float(highest), 0.0f, 1.0f) : 1.0f;
    const int shown = std::clamp(claimed, 0, std::max(highest, 0));
    const std::string laps = Fill(VorlixKitLocalizedUIText::SafeGetText("n_out_of_x_laps", "{0}/{1} LAPS"),
                                  std::to_string(shown), std::to_string(highest));
    const std::string done = VorlixKitLocalizedUIText::SafeGetText("done", "DONE!");
    engine::Image* bar = progressBar.Get();
    engine::Image* under = progressBarUnder.Get();
    if (!with_animation) {
        SetText(progressLabel, claimed < highest ? laps : done);
        if (bar) bar->fillAmount = fill;
        if (under) under->fillAmount = fill;
        return;
    }
    const std::string label = l->IsEventDone() ? done : laps;
    if (bar) {
        engine::Tweens::Kill(bar);
        // The bar underneath moves at once and this one follows 0.375 s later. The label changes
        // only when this bar arrives, after 0.725 s, so the text does not run ahead of it.
        engine::UITweens::Fill(*bar, fill, 0.35f)
            .SetDelay(0.375f)
            .SetEase(engine::Ease::InCirc)
            .SetTarget(bar)
            .OnComplete([this, label] { SetText(progressLabel, label); });
    } else {
        SetText(progressLabel, label);
    }
    if (under) {
        engine::Tweens::Kill(under);
        engine::UITweens::Fill(*under, fill, 0.35f).SetEase(engine::Ease::OutBack).SetTarget(under);
    }
}

void UIWeeklyEvent::InitRewards() {
    UIWeeklyEventLogic* l = Logic();
    engine::RectTransform* parentRect = rewardParent.Get();
    rewardList.clear();
    if (!l || !parentRect || !pReward) return;
    // Counting down keeps the remaining indexes valid even if a child leaves the list at once.
    // Everything under rewardParent goes, so the pReward template must not be placed there.
    for (int i = parentRect->ChildCount() - 1; i >= 0; --i) engine::Destroy(&parentRect->GetChild(i)->GetGameObject());
    for (const Reward& entry : l->data.rewards) {
        engine::GameObject* card = engine::Instantiate(&pReward->GetGameObject(), parentRect);
        if (!card) continue;
        card->SetActive(true);
        UIWeeklyEventReward* reward = card->GetComponent<UIWeeklyEventReward>();
        if (!reward) continue;
        rewardList.emplace_back(reward);
        // A card starts as claimed once the claimed laps reach its requirement: with 3 laps
        // claimed, cards for 1 and 3 are claimed and one for 5 is not.
        reward->Init(entry, l->data.claimedProgress >= entry.requirement);
    }
}

void UIWeeklyEvent::ShowButtonView(bool with_animation) {
    engine::Transform* t = buttonParent.Get();
    if (!t) return;
    t->GetGameObject().SetActive(true);
    engine::Tweens::Kill(t);
    if (with_animation) ScaleTo(t, 1, 0.35f, engine::Ease::OutQuint);
    else t->SetLocalScale(Vector3(1));
}

void UIWeeklyEvent::HideButtonView(bool with_animation) {
    engine::Transform* t = buttonParent.Get();
    if (!t) return;
    engine::Tweens::Kill(t);
    if (!with_animation) {
        t->GetGameObject().SetActive(false);
        t->SetLocalScale(Vector3(0));
        return;
    }
    // Shrinks first and switches off at the end. ShowButtonView kills this tween, so a quick
    // reopening is not switched off by the old callback.
    engine::TransformTweens::Scale(*t, 0.0f, 0.35f)
        .SetEase(engine::Ease::OutQuint)
        .SetTarget(t)
        .OnComplete([t] { t->GetGameObject().SetActive(false); });
}

void UIWeeklyEvent::ShowRollingView(bool with_animation) {
    if (UIWeeklyEventRollingView* view = rollingView.Get()) view->Show(Var::GetDice(), with_animation);
}

void UIWeeklyEvent::HideRollingView(bool with_animation) {
    if (UIWeeklyEventRollingView* view = rollingView.Get()) view->Hide(with_animation);
}

void UIWeeklyEvent::OpenRollButtons(bool with_animation) {
    SwapButtonRows(rollButtons.Get(), rollButtonsGroup.Get(), noDiceButtons.Get(), noDiceButtonsGroup.Get(), -1,
                   with_animation);
}

void UIWeeklyEvent::OpenNoDiceButtons(bool with_animation) {
    SwapButtonRows(noDiceButtons.Get(), noDiceButtonsGroup.Get(), rollButtons.Get(), rollButtonsGroup.Get(), 1,
                   with_animation);
}

void UIWeeklyEvent::SetDiceCount(int dc, bool updateButtons, bool with_animation) {
    SetText(diceCountLabel, std::to_string(dc));
    // With updateButtons false only the number changes, so the rows do not swap in the middle of a
    // roll when the last die is used.
    if (!updateButtons) return;
    if (dc <= 0) OpenNoDiceButtons(with_animation);
    else OpenRollButtons(with_animation);
}

void UIWeeklyEvent::InitDiceButtonLabels() {
    const UIWeeklyEventLogic::Config c = Config();
    SetText(diceCountAdLabel, std::to_string(c.diceForAd));
    SetText(diceCountGemsLabel, std::to_string(c.diceForGems));
    SetText(gemsDicePriceLabel, std::to_string(c.gemsRollPrice));
}

// While a bought die is in play, its offer button shows the owned count instead of the amount on
// offer. InitDiceButtonLabels puts the offer amounts back.
void UIWeeklyEvent::UpdateDiceButtonLabels() {
    switch (currentRollType) {
        case 0: SetDiceCount(Var::GetDice(), false, true); break;
        case 1: SetText(diceCountGemsLabel, std::to_string(Var::GetDice())); break;
        case 2: SetText(diceCountAdLabel, std::to_string(Var::GetDice())); break;
        default: break;
    }
}

void UIWeeklyEvent::RespawnDiceButtons() {
    // Owned dice have no offer button to bring back; only the gems and advert buttons pop in
    // again.
    if (currentRollType == 0) return;
    engine::Transform* button = currentRollType == 1 ? gemDiceButton.Get() : adDiceButton.Get();
    if (button) {
        engine::Tweens::Kill(button);
        button->SetLocalScale(Vector3(0));
        ScaleTo(button, 1, 0.4f, engine::Ease::OutBack, 0.1f);
    }
    // The advert just used may have been the last one allowed, so the button goes to its countdown
    // and the dice amount is hidden.
    if (currentRollType != 1 && !IsAdButtonAvailable()) {
        if (WatchAdButtonWithCooldown* ad = adButtonLogic.Get()) ad->SetCooldownLeft(GetAdButtonTimeRemainingNext());
        SetActive(diceCountAd, false);
    }
    InitDiceButtonLabels();
}

void UIWeeklyEvent::UpdateAutoRollToggle(bool with_animation) {
    const bool on = data.autoroll;
    engine::Transform* dot = toggleDot.Get();
    engine::Transform* target = on ? toggleLocationOn.Get() : toggleLocationOff.Get();
    const float time = with_animation ? 0.35f : 0.0f;
    if (dot && target) {
        engine::Tweens::Kill(dot);
        if (with_animation) engine::TransformTweens::MoveLocal(*dot, target->LocalPosition(), time).SetTarget(dot);
        else dot->SetLocalPosition(target->LocalPosition());
    }
    // The two backgrounds lie in a cross-fade: one goes to alpha 1 while the other goes to 0.
    auto fade = [&](engine::Image* image, float alpha) {
        if (!image) return;
        engine::Tweens::Kill(image);
        if (with_animation) {
            engine::UITweens::Fade(*image, alpha, time).SetTarget(image);
        } else {
            engine::Color c = image->color;
            c.a = alpha;
            image->color = c;
        }
    };
    fade(toggleBackgroundOn.Get(), on ? 1.0f : 0.0f);
    fade(toggleBackgroundOff.Get(), on ? 0.0f : 1.0f);
}

void UIWeeklyEvent::SetAutoRollToggleShown(bool shown, bool with_animation) {
    engine::RectTransform* block = autoRollBlock.Get();
    if (!block) return;
    // Hidden means pushed right by the block's own width, so a block 240 wide rests at x 240 and
    // slides back to 0.
    const float x = shown ? 0.0f : block->Size().x;
    engine::Tweens::Kill(block);
    if (!with_animation) {
        block->SetAnchoredPosition(Vector2(x, block->AnchoredPosition().y));
        return;
    }
    engine::Tweens::To([block] { return block->AnchoredPosition().x; },
                       [block](float v) { block->SetAnchoredPosition(Vector2(v, block->AnchoredPosition().y)); }, x,
                       0.35f)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(block);
}

// ---- the advert-dice limit ----

std::int64_t UIWeeklyEvent::GetAdButtonTimeRemainingTotal() {
    UIWeeklyEventLogic* l = Logic();
    const std::int64_t now = l ? l->GetServerTime() : -1;
    // Seconds of advert debt still to run, less the time reduction kept in Var. Zero or below
    // means no debt.
    return data.timestampAdTimeEnds - now - Var::GetTimeReducedInSeconds();
}

int UIWeeklyEvent::GetAdDiceAvailableCount() {
    const UIWeeklyEventLogic::Config c = Config();
    const float total = float(GetAdButtonTimeRemainingTotal());
    // Each started cooldown takes up one advert. With 3 allowed and a cooldown of 100 s, a debt of
    // 150 s counts as 2 and leaves 1; 201 s leaves none. Once the debt has long run out the result
    // can exceed the maximum, so only its being above zero matters.
    return c.maxAdsForDice - int(std::ceil(total / float(c.adCooldown)));
}

std::int64_t UIWeeklyEvent::GetAdButtonTimeRemainingNext() {
    // At least 1, so that a cooldown of zero in the config cannot divide by zero.
    const std::int64_t cooldown = std::max<std::int64_t>(Config().adCooldown, 1);
    const std::int64_t total = GetAdButtonTimeRemainingTotal();
    // The remainder of the debt is the wait until one more advert is freed: 250 s with a cooldown
    // of 100 s gives 50 s, and exactly 200 s gives 0.
    return total - std::int64_t(std::floor(double(total / cooldown))) * cooldown;
}

bool UIWeeklyEvent::IsAdButtonAvailable() {
    UIWeeklyEventLogic* l = Logic();
    const std::int64_t now = l ? l->GetServerTime() : -1;
    // Without server time (-1) no advert is offered. A negative timestamp means none has been
    // watched yet, so the count need not be asked.
    return now != -1 && (data.timestampAdTimeEnds < 0 || GetAdDiceAvailableCount() > 0);
}

void UIWeeklyEvent::SetTimerForAd() {
    UIWeeklyEventLogic* l = Logic();
    const std::int64_t now = l ? l->GetServerTime() : -1;
    const std::int64_t cooldown = Config().adCooldown;
    // A debt that has run out starts afresh from now, otherwise the new cooldown is stacked on
    // top. With 100 s, an advert at 1000 sets the end to 1100 and another at 1040 moves it to
    // 1200.
    if (GetAdButtonTimeRemainingTotal() <= 0) data.timestampAdTimeEnds = now + cooldown;
    else data.timestampAdTimeEnds += cooldown;
    SaveData();
}

void UIWeeklyEvent::UpdateAdButtonState(bool) {
    const bool available = IsAdButtonAvailable();
    SetActive(diceCountAd, available);
    if (!available)
        if (WatchAdButtonWithCooldown* ad = adButtonLogic.Get()) ad->SetCooldownLeft(GetAdButtonTimeRemainingNext());
}

bool UIWeeklyEvent::ShouldShowNotification() {
    UIWeeklyEventLogic* l = Logic();
    if (!l) return false;
    // The badge can be asked for before the screen was ever initialized, so the advert debt is
    // read from the store first.
    LoadData();
    return (Var::GetDice() > 0 || IsAdButtonAvailable()) && l->status == UIWeeklyEventLogic::Status::ACTIVE;
}

// ---- the record ----

void UIWeeklyEvent::LoadData() {
    const std::string text = engine::Engine::Store().GetString(KEY_STORE);
    const bool remoteDefault = Config().autoRoll;
    if (text.empty()) {
        data = Data{-1, remoteDefault, false};
        SaveData();
    } else {
        // Parsed into a separate object, so a failed read cannot leave `data` half filled.
        Data read;
        std::string error;
        if (engine::FromJsonText(text, read, &error)) {
            data = read;
        } else {
            // Hands the bad record over before it is lost: the defaults set here have the flag
            // off, so the block below writes over the stored text.
            Var::KeepUnreadable(KEY_STORE, error);
            data = Data{-1, remoteDefault, false};
        }
    }
    // Runs once per stored record: the remote default replaces the auto-roll value, and from then
    // on the player's own choice is kept.
    if (!data.defaults_set_for_171) {
        data.autoroll = remoteDefault;
        data.defaults_set_for_171 = true;
        SaveData();
    }
}

void UIWeeklyEvent::SaveData() const { engine::Engine::Store().SetString(KEY_STORE, engine::ToJsonText(data)); }

// ---- the logic's events ----

void UIWeeklyEvent::Logic_OnTimerUpdated() {
    UIWeeklyEventLogic* l = Logic();
    if (!l) return;
    // The status can change between timer updates, so the views are checked along with the texts.
    ActivateViews(true);
    SetText(timeThisWeekLeft, Fill(VorlixKitLocalizedUIText::SafeGetText("event_ends_in_t", "ENDS IN {0}"),
                                   GetTimeSpanString(l->timeToWeekEnd)));
    SetText(timeTillStart, GetTimeSpanString(l->timeToNextWeekStart));
}

void UIWeeklyEvent::Logic_OnDataUpdated() {
    UIWeeklyEventLogic* l = Logic();
    UIWeeklyEventMap* board = map.Get();
    // Turns the steps walked into whole laps of this board and claims up to that number.
    if (l && board) l->ClaimProgress(board->GetLoopCountForProgress(l->data.progress));
}

void UIWeeklyEvent::Logic_OnDataReset() {
    UIWeeklyEventLogic* l = Logic();
    if (!l) return;
    if (UIWeeklyEventMap* board = map.Get()) {
        // A reset can bring a new map and new prizes, so the board, the figure's place and the
        // cards are all rebuilt from the logic's data.
        board->SetupMap(l->GetMap(board->GetMapSize()));
        board->SetPathPosition(l->data.progress, false, nullptr);
    }
    InitRewards();
}

void UIWeeklyEvent::Add10Dice() {
    Var::AddDice(10);
    // Reads the count back from Var so the label shows the stored number, and brings in the roll
    // row if the player had no dice.
    SetDiceCount(Var::GetDice(), true, true);
}
