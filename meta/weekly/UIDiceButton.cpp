/*
 * Drives the weekly event's entry button, which mirrors the event logic's status, time left and
 * last reward. It finds the logic object, listens to its events while enabled and redraws from its
 * current data on each one, keeping just the last prize shown. A missing logic object is treated
 * like a missing connection.
 */
#include "meta/weekly/UIDiceButton.h"

#include "engine/time/Ease.h"
#include "engine/time/Tweens.h"
#include "meta/weekly/UIWeeklyEvent.h"
#include "meta/weekly/UIWeeklyEventLogic.h"
#include "screens/UIController.h"

namespace {

// Null without a controller, in which case the notification bubble stays off.
UIWeeklyEvent* Screen() {
    UIController* ui = UIController::Instance();
    return ui ? ui->GetPanel<UIWeeklyEvent>(UI::WeeklyEvent) : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (engine::GameObject* o = ref.Get()) o->SetActive(on);
}

}  // namespace

void UIDiceButton::Awake() {
    logic = engine::Ref<UIWeeklyEventLogic>(UIWeeklyEventLogic::Find());
    rect = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&GetTransform()));
}

void UIDiceButton::Start() {
    if (engine::RectTransform* r = rect.Get()) r->SetAnchoredPosition(engine::Vector2(0, r->AnchoredPosition().y));
    UpdateData();
    RefreshNotification();
}

void UIDiceButton::OnEnable() {
    // Looks again if Awake found no logic object, so a later enable can still connect.
    if (!logic) logic = engine::Ref<UIWeeklyEventLogic>(UIWeeklyEventLogic::Find());
    UIWeeklyEventLogic* l = logic.Get();
    if (!l) return;
    // Cleared first so that enabling twice does not leave two handlers per event. The handlers
    // capture this directly, which is why OnDisable must drop them.
    events_.clear();
    events_.push_back(l->OnTimerUpdated.Subscribe([this] { UpdateTime(); }));
    events_.push_back(l->OnDataReset.Subscribe([this] { UpdateData(); }));
    events_.push_back(l->OnDataUpdated.Subscribe([this] { UpdateData(); }));
    events_.push_back(l->OnStatusUpdated.Subscribe([this] { UpdateData(); }));
}

void UIDiceButton::OnDisable() { events_.clear(); }

void UIDiceButton::OnDestroy() {
    // The slide's callbacks hold the raw rect and this, so it must not run on after the button is
    // destroyed.
    if (engine::RectTransform* r = rect.Get()) engine::Tweens::Kill(r);
}

void UIDiceButton::Hide() {
    engine::RectTransform* r = rect.Get();
    if (!r) {
        GetGameObject().SetActive(false);
        return;
    }
    // Stops a slide already running, so two tweens do not move the same rect.
    engine::Tweens::Kill(r);
    engine::Tweens::To([r] { return r->AnchoredPosition().x; },
                       [r](float x) { r->SetAnchoredPosition(engine::Vector2(x, r->AnchoredPosition().y)); }, -300.0f,
                       0.3f)
        .SetEase(engine::Ease::InQuad)
        .SetTarget(r)
        .OnComplete([this] { GetGameObject().SetActive(false); });
}

void UIDiceButton::OnClick() {
    const UIWeeklyEventLogic* l = logic.Get();
    UIController* ui = UIController::Instance();
    // Opens the event in the ACTIVE state alone; in cooldown or without a connection a press does
    // nothing.
    if (l && ui && l->status == UIWeeklyEventLogic::Status::ACTIVE) ui->Show(UI::WeeklyEvent);
}

void UIDiceButton::RefreshNotification() {
    UIWeeklyEvent* screen = Screen();
    SetActive(notificationBubble, screen && screen->ShouldShowNotification());
}

UIWeeklyEventReward::RewardData UIDiceButton::GetRewardData() const {
    const UIWeeklyEventLogic* l = logic.Get();
    if (!l || l->data.rewards.empty()) return {};
    // The last entry stands for the event's main prize on the button; an empty list gives a
    // default reward.
    return l->data.rewards.back();
}

void UIDiceButton::UpdateData() {
    UIWeeklyEventLogic* l = logic.Get();
    // Both icons go off first, and the case for the current status turns its own back on.
    SetActive(noInternet, false);
    SetActive(questionMarkIcon, false);
    UIWeeklyEventReward* card = rewardItem.Get();
    auto showCard = [card](bool on) {
        if (card) card->GetGameObject().SetActive(on);
    };
    // No logic object maps to NO_INTERNET, so l is not null in the ACTIVE case below.
    const auto status = l ? l->status : UIWeeklyEventLogic::Status::NO_INTERNET;
    switch (status) {
        case UIWeeklyEventLogic::Status::NO_INTERNET:
            showCard(false);
            SetActive(noInternet, true);
            break;
        case UIWeeklyEventLogic::Status::COOLDOWN:
            if (engine::Image* b = background.Get()) b->sprite = backgroundTimer;
            showCard(false);
            SetActive(questionMarkIcon, true);
            break;
        case UIWeeklyEventLogic::Status::ACTIVE: {
            if (engine::Image* b = background.Get()) b->sprite = backgroundActive;
            const UIWeeklyEventReward::RewardData prize = GetRewardData();
            // A card hidden by an earlier status shows again for the same prize.
            if (!(prize == rewardData) || (card && !card->GetGameObject().ActiveSelf() && prize.requirement > 0)) {
                // Remembered so that repeated updates with the same prize do not run Init on the
                // card again. An empty reward list gives a prize equal to the initial one, so no
                // card is shown for it.
                rewardData = prize;
                showCard(true);
                if (card) card->Init(prize, false);
            }
            // Outside the block above, because the event can be finished while the prize stays the
            // same.
            if (card && l->IsEventDone()) card->SetClaimed(true, false);
            break;
        }
    }
    UpdateTime();
}

void UIDiceButton::UpdateTime() {
    UIWeeklyEventLogic* l = logic.Get();
    if (engine::Text* t = timeLeftText.Get()) t->SetText(l ? l->GetTimeLeftThisWeek() : "");
}
