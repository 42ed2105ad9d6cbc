/*
 * Runs the missions screen: it opens and closes with animation, builds a card for each mission in
 * the model, and keeps the countdown and the secret mission's progress current. Show rebuilds
 * everything from the model and ends in one of three views: offline notice, missions in progress,
 * or all claimed. Update ticks once a second and reloads the screen through Show when the period
 * ends or the connection returns. A claim on a card comes back through OnClaimContract, and the
 * last one reveals the secret mission.
 */
#include "meta/missions/UIContracts.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/time/Time.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/UITweens.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/AudioManager.h"
#include "foundation/CatalogueSounds.h"
#include "foundation/GameResources.h"
#include "foundation/Stats.h"
#include "foundation/Var.h"
#include "level/world/WorldController.h"
#include "screens/UIController.h"
#include "screens/UIHeader.h"
#include "meta/missions/UIContractItem.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// Covers Refs to components by switching the object they sit on. For a Ref to a GameObject the
// non-template overload above is chosen.
template <class C> void SetActive(const engine::Ref<C>& component, bool on) {
    if (C* c = component.Get()) c->GetGameObject().SetActive(on);
}

// The currency header, over the screen while it is open so that claimed rewards fly to it.
UIHeader* Header() {
    UIController* ui = UIController::Instance();
    return ui ? ui->GetHeader(Headers::Money) : nullptr;
}

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}

std::string Counter(int done, int of) { return std::to_string(done) + "/" + std::to_string(of); }

}  // namespace

void UIContracts::Init() {
    if (WorldController* world = WorldController::Instance())
        contracts = engine::Ref<Contracts>(world->GetComponent<Contracts>());
    // Show fades the background in to this alpha, so it has to be read while the background still
    // has its designed value, before Show sets it to 0.
    if (engine::Image* back = background.Get()) backgroundFade = back->color.a;
}

// Whole days hide the rest, so 90,000 s reads "1 DAYS", while 86,399 s reads "23:59:59". Negative
// input gives zero days and is then clamped to "00:00:00".
std::string UIContracts::GetTimeSpanString(std::int64_t seconds) {
    const std::int64_t days = seconds / 86'400;
    if (days > 0) return std::to_string(days) + " DAYS";
    const std::int64_t s = std::max<std::int64_t>(seconds, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (long long)(s / 3600), (long long)(s / 60 % 60),
                  (long long)(s % 60));
    return text;
}

std::string UIContracts::GetTimeLeftString(std::int64_t seconds) { return GetTimeSpanString(seconds); }

void UIContracts::Show() {
    UIPanel::Show();
    if (!contracts.Get()) Init();
    // A reload keeps the header where the opening put it (and the place it came from).
    if (UIHeader* header = Header(); header && animateShow) header->BringTo(GetTransform().GetSiblingIndex());
    Veltro::AudioManager::MuffleMusic(300, 100, -3.5f);
    PlayCatalogueSound(&Sounds::phoneShow);

    if (engine::Image* icon = infoBg.Get())
        if (WorldController* world = WorldController::Instance(); world && !world->secretWorlds.empty()) {
            const int count = int(world->secretWorlds.size());
            // The double remainder keeps the index in range for negative values as well: with 5
            // worlds, -1 gives -1 + 5 = 4, the last one.
            const int index = ((Var::GetSecretWorldIndex() % count) + count) % count;
            // A world without its own mission icon keeps the screen's designed one.
            if (const std::shared_ptr<World>& secret = world->secretWorlds[std::size_t(index)];
                secret && !secret->contractsIcon.empty())
                icon->sprite = secret->contractsIcon;
        }

    // Everything starts invisible, then the delayed call brings it in: background and popup at
    // once, the title 0.35 s later. A reload skips this, so the open screen does not flash.
    if (animateShow) {
        engine::Text* titleText = title.Get();
        engine::Image* back = background.Get();
        if (titleText) engine::Tweens::Kill(titleText);
        SetAlpha(titleText, 0);
        SetAlpha(back, 0);
        if (engine::RectTransform* box = popup.Get()) box->SetLocalScale({0, 0, 0});
        const float fade = backgroundFade;
        engine::Ref<UIContracts> self(this);
        engine::Tweens::DelayedCall(autoshowDelay, [self, fade] {
            UIContracts* screen = self.Get();
            if (!screen) return;
            if (engine::Text* t = screen->title.Get())
                engine::UITweens::Fade(*t, 1.0f, 0.175f).SetDelay(0.35f).SetUnscaled();
            if (engine::RectTransform* box = screen->popup.Get())
                engine::TransformTweens::Scale(*box, 1.0f, 0.35f).SetEase(engine::Ease::OutBack, 1.1f).SetUnscaled();
            if (engine::Image* b = screen->background.Get()) engine::UITweens::Fade(*b, fade, 0.35f).SetUnscaled();
        }, true).SetTarget(&GetGameObject());
        // Listeners get the same delay as the animation above. It is cleared afterwards, so it
        // applies to one opening only.
        OnMenuFadeOut.Invoke(autoshowDelay);
        autoshowDelay = 0;
    }

    Contracts* model = contracts.Get();
    if (model) model->OnPreShowUI();
    // The old cards go before any of the early returns below, so a reload neither doubles the list
    // nor leaves outdated cards behind.
    for (const engine::Ref<UIContractItem>& item : items)
        if (UIContractItem* card = item.Get()) engine::Destroy(&card->GetGameObject());
    items.clear();

    if (!model) {
        engine::Log::Error("UIContracts: the scene has no Contracts component (on the game controller); the "
                           "missions screen shows nothing");
        return;
    }
    // Being offline matters only once the period has run out; with time left the current missions
    // are still shown. The flag makes UpdateTimers reload the screen when the connection is back.
    if (model->GetRemainingTime() <= 0 && !model->IsOnline()) {
        showingOffline = true;
        SetActive(noInternetPanel, true);
        SetActive(screenDarken, true);
        if (engine::Image* darken = screenDarken.Get()) darken->color = screenDarkenColor;
        SetActive(contractsParent, false);
        return;
    }
    showingOffline = false;
    // Every optional part is put into a known state first, because a reload may follow the offline
    // or the all-claimed view. The branches below then switch on what they need.
    SetActive(contractsParent, true);
    SetActive(nextMissionPanel, false);
    SetActive(noInternetPanel, false);
    SetActive(playButton, false);
    SetActive(subtitle, false);
    SetActive(checkmark, false);
    SetActive(screenDarken, false);
    if (engine::CanvasGroup* group = timerCanvasGroup.Get()) group->alpha = 1;
    SetActive(progressObject, true);
    CreateCards();

    if (model->AreAllContractsClaimed()) {
        ShowSecretMissionAvailable();
    } else {
        UpdateSecretMissionProgress(false);
        SetActive(subtitle, true);
        if (engine::Button* info = secretInfo.Get()) info->SetInteractable(true);
    }
    // Comes after the panels are chosen, since UpdateTimers writes only to the timer that is
    // visible.
    UpdateTimers();
    OnMissionsNotification.Invoke(model->CanPlaySecretMission());
    engine::Log::Info("UIContracts: ", items.size(), " missions shown, ", model->GetNumClaimedContracts(), " claimed, ",
                      GetTimeLeftString(std::max<std::int64_t>(0, model->GetRemainingTime())), " left");
}

void UIContracts::CreateCards() {
    Contracts* model = contracts.Get();
    UIContractItem* original = contractItem.Get();
    engine::RectTransform* parent = contractsParent.Get();
    if (!original || !parent) {
        engine::Log::Error("UIContracts: the screen has no card template or card area; no mission cards are shown");
        return;
    }
    int changed = 0;
    for (int i = 0; i < int(model->data.contracts.size()); ++i) {
        // The copy must be taken before UpdateLastSeenAmount. It keeps the old last seen value,
        // which the card needs as the start of its animation, while the model already stores the
        // new one.
        const Contracts::Contract copy = model->data.contracts[std::size_t(i)];
        if (model->GetProgressAmount(copy) != copy.lastSeenAmount) {
            model->UpdateLastSeenAmount(i);
            ++changed;
        }
        engine::GameObject* made = engine::Instantiate(&original->GetGameObject(), parent);
        UIContractItem* card = made ? made->GetComponent<UIContractItem>() : nullptr;
        if (!card) continue;
        made->SetActive(true);
        // Changed cards animate one after another: the first gets a delay of 0.25 s, the second
        // 0.5 s. Unchanged cards add nothing to the count, so they leave no gap in the sequence.
        card->Setup(copy, i, this, float(changed) * 0.25f);
        items.emplace_back(card);
    }
}

void UIContracts::Hide() {
    Veltro::AudioManager::UnMuffleMusic();
    PlayCatalogueSound(&Sounds::phoneHide);
    if (engine::Text* t = title.Get()) engine::UITweens::Fade(*t, 0.0f, 0.125f).SetUnscaled();
    OnMenuFadeIn.Invoke();
    if (engine::RectTransform* box = popup.Get())
        engine::TransformTweens::Scale(*box, 0.0f, 0.25f).SetEase(engine::Ease::InQuad).SetUnscaled();
    if (engine::Image* back = background.Get()) engine::UITweens::Fade(*back, 0.0f, 0.25f).SetUnscaled();
    engine::Ref<UIContracts> self(this);
    // Waits as long as the popup and background take to disappear, then returns the header to its
    // place and hides the panel. The call is qualified because a plain Hide would start this
    // closing again.
    engine::Tweens::DelayedCall(0.25f, [self] {
        UIContracts* screen = self.Get();
        if (!screen) return;
        if (UIHeader* header = Header()) header->BringBackToLastSiblingIndex();
        screen->UIPanel::Hide();
    }, true).SetTarget(&GetGameObject());
}

void UIContracts::Update() {
    // Unscaled time keeps the countdown running when the game's time scale is 0. Subtracting 1
    // instead of resetting carries the remainder over: 1.02 leaves 0.02, so ticks do not drift.
    timerUpdate += engine::Time::UnscaledDeltaTime();
    if (timerUpdate < 1) return;
    timerUpdate -= 1;
    UpdateTimers();
}

void UIContracts::UpdateTimers() {
    Contracts* model = contracts.Get();
    if (!model) return;
    // Tested before the time comparison, since the offline view has to react even when the
    // displayed second has not changed.
    if (showingOffline && model->IsOnline()) {
        ReloadUI();
        return;
    }
    const std::int64_t remaining = model->GetRemainingTime();
    const std::int64_t r = std::max<std::int64_t>(0, remaining);
    if (r == shownTimestamp) return;
    // The period ran out while the screen was open, whichever second the last tick showed.
    if (remaining <= 0 && shownTimestamp > 0) {
        // Must be stored before the reload. Show calls UpdateTimers again, and the equal value
        // makes that inner call return instead of reloading without end.
        shownTimestamp = r;
        ReloadUI();
        return;
    }
    shownTimestamp = r;
    const std::string text = GetTimeLeftString(r);
    // The top timer is faded out once the secret mission is completed, and the next mission panel
    // then carries the same countdown.
    if (engine::CanvasGroup* group = timerCanvasGroup.Get(); group && group->alpha > 0.5f)
        if (engine::Text* top = topTimerText.Get()) top->SetText(text);
    if (engine::GameObject* next = nextMissionPanel.Get(); next && next->ActiveSelf())
        if (engine::Text* timer = nextMissionTimerText.Get()) timer->SetText(text);
}

void UIContracts::ReloadUI() {
    // Show reads this flag to skip the opening animation and the header's move. It is set back
    // afterwards so that the next real opening is animated.
    animateShow = false;
    Show();
    animateShow = true;
}

void UIContracts::OnClaimContract(UIContractItem& item) {
    if (Contracts* model = contracts.Get()) {
        // Reward and money are read before the claim so that the log line can show the balance on
        // both sides of it.
        const ContractRewardData reward = item.Data().rewardData;
        const int before = Var::GetMoney();
        model->Claim(item.GetContractIndex());
        engine::Log::Info("UIContracts: mission ", item.GetContractIndex() + 1, " claimed, paying ",
                          Var::GetRewardAmount(reward), " of reward type ", int(reward.type), " (money ", before, " -> ",
                          Var::GetMoney(), ")");
    }
    PlayCatalogueSound(&Sounds::contractsClaim);
    // Follows the model's claim, so the number of claimed missions already includes this one.
    UpdateSecretMissionProgress(true);
}

void UIContracts::UpdateSecretMissionProgress(bool withAnimation) {
    Contracts* model = contracts.Get();
    if (!model) return;
    const int claimed = model->GetNumClaimedContracts();
    const int count = int(model->data.contracts.size());
    // A fill still running from an earlier claim is stopped first, so that two tweens do not pull
    // the bar to different values.
    engine::Tweens::KillById(kProgressTweenId);
    if (engine::Text* text = contractsProgressText.Get()) text->SetText(Counter(claimed, count));
    // Three of five missions claimed gives 0.6. An empty list gives 0 and avoids the division.
    const float fill = count > 0 ? float(claimed) / float(count) : 0;
    UISlicedProgress* bar = contractsProgress.Get();
    if (!withAnimation) {
        if (bar) bar->SetFill(fill);
        return;
    }
    if (bar) bar->DOFill(fill, 0.5f).SetEase(engine::Ease::OutQuad).SetId(kProgressTweenId).SetUnscaled();
    if (model->AreAllContractsClaimed()) {
        engine::Ref<UIContracts> self(this);
        // Waits for the 0.5 s fill to end, so the bar is seen full before
        // ShowSecretMissionAvailable hides it.
        engine::Tweens::DelayedCall(0.5f, [self] {
            if (UIContracts* screen = self.Get()) screen->ShowSecretMissionAvailable();
        }, true).SetTarget(&GetGameObject());
    }
}

void UIContracts::ShowSecretMissionAvailable() {
    Contracts* model = contracts.Get();
    if (!model) return;
    SetActive(subtitle, false);
    SetActive(progressObject, false);
    if (engine::Button* info = secretInfo.Get()) info->SetInteractable(false);
    // This method runs each time the screen shows all missions claimed. The saved flag limits the
    // unlock event to the first time it is found unset.
    if (!model->data.secretUnlocked) {
        model->data.secretUnlocked = true;
        AnalyticsLogger::LogSecretMissionUnlockDone(Stats::lifetime.contractsStarted);
        model->Save();
    }
    // Not yet played: only the play button is offered. Once completed, the view darkens and shows
    // the checkmark and the wait for the next mission instead.
    if (!model->data.secretCompleted) {
        SetActive(playButton, true);
        return;
    }
    SetActive(nextMissionPanel, true);
    SetActive(checkmark, true);
    SetActive(screenDarken, true);
    if (engine::Image* darken = screenDarken.Get()) darken->color = screenFadeoutColor;
    if (engine::CanvasGroup* group = timerCanvasGroup.Get()) group->alpha = 0;
}

void UIContracts::OnPlayButton() {
    // Disabled at once so that a second press cannot start the restart again.
    if (engine::Button* play = playButton.Get()) play->SetInteractable(false);
    // The secret mission is switched on before the restart is requested.
    Var::ToggleSecretMission(true);
    Restart(false);
}

// Points out what is still to be done: each unclaimed card swells to 1.075 and returns, the two
// loops being the way out and the way back.
void UIContracts::OnSecretMissionInfo() {
    int k = 0;
    for (const engine::Ref<UIContractItem>& item : items) {
        UIContractItem* card = item.Get();
        if (!card || card->IsClaiemd()) continue;
        engine::Transform& t = card->GetTransform();
        t.SetLocalScale({1, 1, 1});
        engine::Tweens::Kill(&t);
        engine::TransformTweens::Scale(t, 1.075f, 0.3f)
            .SetEase(engine::Ease::InBack)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetDelay(float(k) * 0.075f)
            .SetUnscaled();
        // Only animated cards are counted, so claimed ones leave no pause in the wave. The third
        // unclaimed card starts after 2 * 0.075 = 0.15 s wherever it stands in the list.
        ++k;
    }
}
