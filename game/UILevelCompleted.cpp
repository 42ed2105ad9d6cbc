/*
 * Turns the level's kill lines into cash, shows that cash and the outfit bar with tweens, and
 * leads the player out by claim, decline or advert. The static rules parse and clamp the remote
 * texts and sum the kills; SetTotalKills feeds them and pays the result. SetLevel has to come
 * before Start, which reads the _level and _allUnlocked it stores to choose the bar and the x5
 * offer. Money and bar progress are written to Var as their animations are queued, so those tweens
 * only display; the bar's completion then leads to CheckUnlock, and a delayed call in RewardX5
 * restarts the scene.
 */
#include "game/UILevelCompleted.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <set>
#include <string>

#include "base/collection/UIUnlockCharacter.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/time/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/GameResources.h"
#include "foundation/TimeScaleController.h"
#include "foundation/Utilities.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/records/RoomBonus.h"
#include "game/Gameplay.h"
#include "game/ScreenKit.h"
#include "level/patterns/Level.h"
#include "screens/UIController.h"
#include "screens/header/UICurrencyCounters.h"

namespace {

const VorlixKitGameConfig& Remote() { return VorlixKit::gameConfig(); }

constexpr std::string_view kClaimX5 = "ad_rewarded_claim_x5";
constexpr int kOtherEnemyValue = 10;  // Rare and Drone enemies, and Default variants past the list
constexpr int kMaxKillValue = 100000;  // a remote kill value is clamped into 0..this

// The texts of enemy_value_default already warned about this run.
std::set<std::string, std::less<>>& Warned() {
    // Both parsers share this set: DefaultValues stores the raw text and BossValue the text behind
    // "boss:", so the same text in both settings still warns once for each.
    static std::set<std::string, std::less<>> warned;
    return warned;
}

void SetText(const engine::Ref<engine::Text>& text, std::string_view value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

// ---- the rules ----

std::vector<int> UILevelCompleted::DefaultValues(std::string_view text) {
    std::vector<int> values;
    try {
        // If Split throws, nothing has been assigned, so a list with one bad element is dropped
        // whole and never paid in part.
        values = Utilities::Split(text, ',');
    } catch (const std::exception&) {
        // insert reports true only for a text not yet in the set, which keeps the log to one line
        // although the text is parsed each time the screen starts.
        if (Warned().insert(std::string(text)).second)
            engine::Log::Warning("UILevelCompleted: enemy_value_default \"", text,
                                 "\" is not a comma list of integers; enemies are paid 5, 10, 15 by variant");
        return {5, 10, 15};
    }
    bool clamped = false;
    for (int& value : values) {
        // Values are bounded in place because the position is the enemy variant: "5,-3,200000"
        // becomes 5, 0, 100000.
        const int bounded = std::clamp(value, 0, kMaxKillValue);
        clamped = clamped || bounded != value;
        value = bounded;
    }
    // clamped is tested first, so a list within range never enters the set.
    if (clamped && Warned().insert(std::string(text)).second)
        engine::Log::Warning("UILevelCompleted: enemy_value_default \"", text, "\" holds values outside 0..",
                             kMaxKillValue, "; they are clamped into it");
    return values;
}

int UILevelCompleted::BossValue(std::string_view text, int bonus) {
    int value = 0;
    try {
        value = Utilities::ParseInt(text);
    } catch (const std::exception&) {
        value = 0;
    }
    // A text that failed to parse arrives here as 0, which is in range, so it gives no warning.
    if (value < 0 || value > kMaxKillValue) {
        if (Warned().insert("boss:" + std::string(text)).second)
            engine::Log::Warning("UILevelCompleted: enemy_value_boss \"", text, "\" is outside 0..", kMaxKillValue,
                                 "; it is clamped into it");
        value = std::clamp(value, 0, kMaxKillValue);
    }
    // The bonus is added after the clamp and in 64 bits, so the result may pass kMaxKillValue:
    // 100000 with a bonus of 50 gives 100050. A negative bonus cannot take it below 0.
    return int(std::clamp<std::int64_t>(std::int64_t(value) + bonus, 0, INT_MAX));
}

// With default values 5, 10, 15 and a boss value of 100, three Default kills of variant 1, two of
// variant 7 and one boss pay 3 * 10 + 2 * 10 + 100 = 150 cash for 6 kills.
UILevelCompleted::KillReward UILevelCompleted::CountReward(const std::vector<KillLine>& kills,
                                                           const std::vector<int>& defaultValues, int bossValue) {
    // Summed wide and capped: no remote value can wrap the cash round.
    std::int64_t cash = 0, count = 0;
    for (const KillLine& line : kills) {
        // This stays the value for a Default variant that is negative or past the list, so an
        // empty list pays it for all Default kills. The variant is checked at both ends before it
        // is cast to an unsigned index.
        int value = kOtherEnemyValue;
        if (line.category == EnemyCategory::Boss) value = bossValue;
        else if (line.category == EnemyCategory::Default && line.variant >= 0 && line.variant < int(defaultValues.size()))
            value = defaultValues[std::size_t(line.variant)];
        // The cap is applied at each line and not once at the end, so the running sum cannot grow
        // with the number of lines.
        cash = std::min<std::int64_t>(cash + std::int64_t(line.count) * value, INT_MAX);
        count = std::min<std::int64_t>(count + line.count, INT_MAX);
    }
    return {int(std::max<std::int64_t>(cash, 0)), int(count)};
}

int UILevelCompleted::NextUnlockProgress(int from) {
    const VorlixKitGameConfig& remote = Remote();
    if (from >= remote.outfit_unlock_critical_amount) return 100;
    // Both ends of the remote range are included.
    const int step = engine::Random::Range(remote.outfit_unlock_min, remote.outfit_unlock_max + 1);
    // From 85, below the critical amount, a range of 10 to 20 gives 95 to 100: steps of 15 and
    // more all end on a full bar.
    return std::clamp(from + step, 0, 100);
}

void UILevelCompleted::ResetStatics() { Warned().clear(); }

// ---- the screen ----

bool UILevelCompleted::IsBossLevel() const {
    // When the reference yields no level the screen counts as an ordinary one, so neither the boss
    // buttons nor the x5 offer appear.
    const Level* won = _level.Get();
    return won && won->IsBossLevel();
}

void UILevelCompleted::SetLevel(Level* won) {
    // The unlock screen's order, with its one fallback, so the bar never fills for a screen that
    // would offer nothing.
    _allUnlocked = GameResources::Instance() &&
                   GameResources::Instance()->unlocks.IsAllOutfitsUnlocked(UIUnlockCharacter::RewardOrderText());
    // Stored before the IsBossLevel call below, which reads it.
    _level = engine::Ref<Level>(won);
    // The main button is left out when the bar is certain to fill, because CheckUnlock will then
    // replace this screen with the unlock popup. With the bar in play and a critical amount of 80,
    // a stored 85 hides the button and 70 shows it. The stored progress has to be read before
    // Start raises it.
    const bool showNext = Var::GetInt(Var::unlock_progress) < Remote().outfit_unlock_critical_amount || _allUnlocked ||
                          Remote().outfit_progress_enabled == 0;
    if (IsBossLevel()) {
        if (UIFadeAnim* decline = noThanks.Get()) {
            auto* group = decline->GetComponent<engine::CanvasGroup>();
            // The decline ignores taps while it waits and fades in; the completion callback below
            // turns input on. Delay, callback and activation are all set before Play.
            if (group) group->SetInteractable(false);
            decline->delay = Remote().level_complete_boss_no_thanks_delay;
            engine::Ref<engine::CanvasGroup> target(group);
            decline->OnComplete = [target] {
                if (engine::CanvasGroup* g = target.Get()) g->SetInteractable(true);
            };
            decline->GetGameObject().SetActive(true);
            decline->Play(true);
        }
        SetActive(claim, false);
        if (engine::GameObject* x5 = claimx5Btn.Get()) {
            auto* button = x5->GetComponent<engine::Button>();
            if (button) button->SetInteractable(false);
            if (UIScaleAnim* pop = x5->GetComponent<UIScaleAnim>()) {
                engine::Ref<engine::Button> target(button);
                pop->OnComplete = [target] {
                    if (engine::Button* b = target.Get()) b->SetInteractable(true);
                };
            } else if (button) {
                // Without a scale animation no callback would come, so the button disabled above
                // is enabled at once.
                button->SetInteractable(true);
            }
        }
        SetActive(bossReward, showNext);
    } else {
        SetActive(claim, showNext);
        SetActive(bossReward, false);
        if (UIFadeAnim* decline = noThanks.Get()) decline->GetGameObject().SetActive(false);
    }
}

void UILevelCompleted::Start() {
    if (TimeScaleController* time = TimeScaleController::Instance()) {
        time->ToggleUpdating(false);
        time->SetScale(1);
    }
    // SetFillWidth measures against this parent and does nothing without it, so it is taken before
    // ShowUnlockProgress runs.
    if (engine::RectTransform* fill = _fill.Get()) _fillParent = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(fill->Parent()));
    screenkit::BringHeaderTo(GetTransform().GetSiblingIndex());
    SetText(lvlText, screenkit::Text("level_n_completed", "LEVEL {0}\nCOMPLETED!", Var::GetLevel()));
    UpdateWorldProgress();  // the world's strip with the stage just won ticked off
    // The time lines a recording of the run (--record-audio) up with the screen.
    engine::Log::Info("UILevelCompleted: the screen opens at ", engine::Time::UnscaledElapsed(), " s of play");
    SetTotalKills();
    // The same flag decides at the end whether the unlock object shows, so the bar is visible
    // exactly when its progress is raised.
    const bool bar = Remote().outfit_progress_enabled == 1 && !_allUnlocked;
    if (bar) ShowUnlockProgress();
    if (IsBossLevel()) {
        // The level-completed interstitial usually plays as the screen opens, and no rewarded advert
        // is ready while it does: the x5 offer is logged once it has closed, as the player meets it.
        if (Gameplay::IsInterstitialPlaying())
            engine::Routines::Start(*this, []() -> engine::Routine {
                // The lambda captures nothing, so the routine does not depend on the closure,
                // which is gone at the end of the statement that starts it.
                co_await engine::Until([] { return !Gameplay::IsInterstitialPlaying(); });
                AnalyticsLogger::LogRewardedOffer(kClaimX5, Remote().boss_rewarded_video_reward);
            }());
        else
            AnalyticsLogger::LogRewardedOffer(kClaimX5, Remote().boss_rewarded_video_reward);
    }
    SetActive(unlock, bar);
}

void UILevelCompleted::OnDestroy() {
    // The money tween's setter holds a plain Text pointer, so the tweens must not run on after the
    // screen is destroyed.
    for (engine::Tween& tween : tweens) tween.Kill();
    tweens.clear();
}

void UILevelCompleted::SetTotalKills() {
    const IRoomBonuses* base = IRoomBonuses::Current();
    // Without a current base the boss bonus is 0.
    const int bonus = base ? base->GetTotalBonusForRoomCompletitions(RoomBonusType::CASH_FROM_BOSSES) : 0;
    const KillReward total =
        CountReward(PreviousKills(), DefaultValues(Remote().enemy_value_default), BossValue(Remote().enemy_value_boss, bonus));
    // Kept in the field because RewardX5 later counts on from this amount.
    _reward = total.cash;
    // A starting text only: the tween from UpdateMoney overwrites it in the "+" form.
    SetText(reward, screenkit::Fill("x{0}", 0));
    SetText(enemieskilled, screenkit::Fill("x{0}", total.kills));
    screenkit::Play(&Sounds::moneyCount);
    UpdateMoney(_reward, 0);
    Var::AddMoney(_reward);
    // The header counter is told after AddMoney, once the new balance is in place.
    if (UIMoney* money = screenkit::MoneyCounter()) money->UpdateMoney(true);
    engine::Log::Info("UILevelCompleted: ", total.kills, " kills pay ", _reward, " cash");
}

// Takes the target first and the start second, the reverse of Progress. It changes the text only;
// callers credit the money themselves.
void UILevelCompleted::UpdateMoney(int to, int from) {
    engine::Text* text = reward.Get();
    if (!text) return;
    engine::Tween count = engine::Tweens::FromTo(
                              [text](float value) {
                                  // Rounding up shows 12.2 as +13.
                                  text->SetText(screenkit::Fill("+{0}", (long long)std::ceil(value)));
                                  screenkit::Play(&Sounds::moneyCountBleep);
                              },
                              float(from), float(to), 1.0f)
                              .SetDelay(0.4f)
                              .SetTarget(text);
    tweens.push_back(count);
}

void UILevelCompleted::ShowUnlockProgress() {
    const int from = Var::GetInt(Var::unlock_progress);
    const int to = NextUnlockProgress(from);
    // Set at once, because the tween in Progress waits 1.2 seconds before it moves the bar.
    SetFillWidth(float(from));
    Progress(from, to);
    engine::Log::Info("UILevelCompleted: the outfit bar goes from ", from, "% to ", to, "%");
}

void UILevelCompleted::SetFillWidth(float percent) {
    engine::RectTransform* fill = _fill.Get();
    engine::RectTransform* frame = _fillParent.Get();
    if (!fill || !frame) return;
    // In a parent 400 wide, 25 percent gives 400 * 25 / 100 = 100. The fill keeps its own height.
    const float width = frame->GetRect().width * percent / 100;
    fill->SetSizeDelta({width, fill->SizeDelta().y});
}

void UILevelCompleted::Progress(int from, int to) {
    SetText(_percentage, screenkit::Fill("{0}%", from));
    // CheckUnlock reads this stored value and not the tween's, so it has to be written before the
    // bar completes.
    Var::SetInt(Var::unlock_progress, to);
    engine::Ref<UILevelCompleted> self(this);
    engine::Tween bar = engine::Tweens::FromTo(
                            [self](float value) {
                                UILevelCompleted* screen = self.Get();
                                if (!screen) return;
                                screen->SetFillWidth(value);
                                SetText(screen->_percentage, screenkit::Fill("{0}%", (long long)std::ceil(value)));
                                screenkit::Play(&Sounds::percentToSkin);
                            },
                            float(from), float(to), 1.0f)
                            .SetDelay(1.2f)
                            .SetTarget(this)
                            .OnComplete([self] {
                                if (UILevelCompleted* screen = self.Get()) screen->CheckUnlock();
                            });
    tweens.push_back(bar);
}

// Runs when the bar animation ends. Below 100 the screen stays up and waits for a button.
void UILevelCompleted::CheckUnlock() {
    if (Var::GetInt(Var::unlock_progress) < 100) return;
    Hide();
    if (UIController* ui = UIController::Instance()) ui->Show(UI::Unlock);
}

// The continue button and the decline both end here, so turning down the x5 offer also asks for
// the interstitial. The exit after a watched advert goes through OnGoToNextLevel, which does not.
void UILevelCompleted::OnClaim() {
    Restart(true);
    Gameplay::ShowInterstitial("ad_interstitial_next_button", Var::GetLevel());
}

void UILevelCompleted::OnNoThanks() { OnClaim(); }

void UILevelCompleted::OnGoToNextLevel() { Restart(true); }

void UILevelCompleted::OnClaimX5Pressed() {
    engine::Ref<UILevelCompleted> self(this);
    // The callback may come after the screen has gone, so it holds a reference and not the bare
    // pointer. An advert not watched to its reward changes nothing here and leaves the buttons up.
    Gameplay::ShowRewarded(kClaimX5, [self](bool watched) {
        if (UILevelCompleted* screen = self.Get(); screen && watched) screen->OnClaimX5();
    });
}

void UILevelCompleted::OnClaimX5() { RewardX5(); }

void UILevelCompleted::RewardX5() {
    // A flat remote amount, not a multiple of _reward. With _reward at 120 and an amount of 400,
    // the text counts from 120 to 520 and only 400 is credited, since SetTotalKills has already
    // paid the 120.
    const int extra = Remote().boss_rewarded_video_reward;
    UpdateMoney(_reward + extra, _reward);
    Var::AddMoney(extra);
    engine::Log::Info("UILevelCompleted: the advert adds ", extra, " cash");
    UIMoney* money = screenkit::MoneyCounter();
    if (money) money->UpdateMoney(true);
    // Hidden so the offer cannot be taken again while the cash counts up.
    SetActive(bossReward, false);
    // The restart waits for the header counter's animation, or 1.5 seconds when there is no
    // counter. The delay runs in unscaled time.
    const float countTime = money ? money->GetAnimTime() : 1.5f;
    engine::Ref<UILevelCompleted> self(this);
    tweens.push_back(engine::Tweens::DelayedCall(
                         countTime,
                         [self] {
                             if (UILevelCompleted* screen = self.Get()) screen->OnGoToNextLevel();
                         },
                         true)
                         .SetTarget(this));
}

void UILevelCompleted::UpdateWorldProgress() {
    if (UIWorldProgress* strip = progres.Get()) strip->UpdateData(true);
}
