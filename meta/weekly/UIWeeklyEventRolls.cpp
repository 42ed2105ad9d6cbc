// The weekly event screen's roll flow: starting a roll sequence (owned dice, an advert, gems), the
// roll and its pay, the move's callbacks, lap rewards, the end of a move and auto-roll.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/data/Fields.h"
#include "engine/platform/Random.h"
#include "engine/time/Tweens.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/Var.h"
#include "meta/weekly/UIWeeklyEvent.h"
#include "meta/weekly/WeeklySounds.h"
#include "screens/UIController.h"
#include "screens/header/UICurrencyHeader.h"

namespace {

using TileKind = WeeklyTile::RewardType;

void SetActive(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (engine::GameObject* o = ref.Get()) o->SetActive(on);
}

// Null when there is no UI controller or its money header is of another type, so callers skip the
// header in that case.
UICurrencyHeader* Header() {
    UIController* ui = UIController::Instance();
    return ui ? dynamic_cast<UICurrencyHeader*>(ui->GetHeader(Headers::Money)) : nullptr;
}

// Labels the sequence for analytics by the values set in the three start methods: 0 owned dice, 1
// gems, 2 an advert.
const char* RollTypeName(int type) { return type == 0 ? "free" : type == 1 ? "gems" : "ad"; }

}  // namespace

// RollDice doesn't take a die from the store itself. Whoever calls it must call this once as well,
// or the roll costs nothing.
void UIWeeklyEvent::TakeDie() { Var::AddDice(-1); }

// ---- starting a sequence ----

void UIWeeklyEvent::RollBoughtDie() {
    // With auto-roll the first die is thrown at once. Otherwise the view opens and the throw waits
    // for OnRollNextButton. The new dice must be in the store before this is called.
    if (data.autoroll) {
        SetInputBlocked(true, false);
        RollDice();
        TakeDie();
    } else {
        SetInputBlocked(true, true);
        ShowRollingView(true);
        HideButtonView(false);
    }
}

void UIWeeklyEvent::OnRollBasicButton() {
    if (Var::GetDice() <= 0) return;
    currentRollType = 0;
    // Must come before RollDice, which hides the button again for the duration of the throw.
    SetActive(rollNextButton, !data.autoroll);
    if (data.autoroll) {
        RollDice();
        TakeDie();
        SetInputBlocked(true, false);
    } else {
        SetInputBlocked(true, true);
        ShowRollingView(true);
        HideButtonView(false);
    }
    SetAutoRollToggleShown(Var::GetDice() > 0, true);
    SetDiceCount(Var::GetDice(), false, true);
}

void UIWeeklyEvent::OnAdForDiceButton() {
    currentRollType = 2;
    // Credited before RollBoughtDie spends from it. With no dice left and diceForAd at 1,
    // auto-roll brings the count back to 0, so the toggle below is hidden.
    Var::AddDice(Config().diceForAd);
    UpdateDiceButtonLabels();
    RollBoughtDie();
    SetAutoRollToggleShown(Var::GetDice() > 0, true);
    SetInputBlocked(true, false);
    SetActive(rollNextButton, !data.autoroll);
    SetTimerForAd();
    UpdateAdButtonState(false);
}

void UIWeeklyEvent::OnGemsForDiceButton() {
    // A copy taken once, so the check and the charge use the same price. Having exactly the price
    // is enough: 10 gems at a price of 10 leave 0.
    const UIWeeklyEventLogic::Config c = Config();
    if (Var::GetGems() < c.gemsRollPrice) {
        SetActive(notEnoughGems, false);
        SetActive(notEnoughGems, true);
        PlayWeeklySound(&Sounds::noCashSound);
        return;
    }
    Var::AddGems(-c.gemsRollPrice);
    // The store and the header's counter are separate, so the counter has to be refreshed after
    // the charge.
    if (UICurrencyHeader* header = Header())
        if (UIGems* gems = header->gems.Get()) gems->UpdateGems(true);
    currentRollType = 1;
    Var::AddDice(c.diceForGems);
    SetActive(rollNextButton, !data.autoroll);
    RollBoughtDie();
    UpdateDiceButtonLabels();
    SetAutoRollToggleShown(Var::GetDice() > 0, true);
}

// ---- rolling ----

void UIWeeklyEvent::RollDice() {
    SetActive(rollNextButton, false);
    SetInputBlocked(true, false);
    UpdateDiceButtonLabels();
    PlayWeeklySound(&Sounds::rollDiceSound);
    UIWeeklyEventLogic* l = Logic();
    int roll;
    // The week's dealt sequence is used in order. The position is advanced and saved before the
    // throw is shown, so a restart doesn't deal the same number again. Once the sequence is used
    // up, or without the rules component, the roll is random.
    if (l && l->data.currentDiceRoll < int(l->data.diceRolls.size())) {
        roll = l->data.diceRolls[std::size_t(l->data.currentDiceRoll)];
        l->data.currentDiceRoll += 1;
        l->SaveData();
    } else {
        roll = engine::Random::Range(1, 7);
    }
    // Configured values pass through here too. OnRollDone ignores a roll outside 1 to 6, and the
    // move would never start.
    roll = std::clamp(roll, 1, 6);
    UIWeeklyEventRollingView* view = rollingView.Get();
    if (view && view->IsOpen()) {
        MakeRoll(roll);
    } else {
        ShowRollingView(true);
        HideButtonView(false);
        engine::Tweens::DelayedCall(0.35f, [this, roll] { MakeRoll(roll); }, true).SetTarget(this);
    }
    SetAutoRollToggleShown(Var::GetDice() > 0, true);
}

// Settles the roll before anything is animated: it finds the landing tile, pays it and advances
// the progress. The die and the figure then play out what is already decided.
void UIWeeklyEvent::MakeRoll(int roll) {
    UIWeeklyEventDice* die = nullptr;
    // The first usable die is reused, and a new one is made when there is none. A new die gets
    // OnRollDone as its landing callback, which is what starts the figure.
    for (const auto& ref : activeDice)
        if (UIWeeklyEventDice* d = ref.Get(); d && d->usable) {
            die = d;
            break;
        }
    if (!die && pDice) {
        if (engine::GameObject* made = engine::Instantiate(&pDice->GetGameObject(), diceParent.Get())) {
            made->GetTransform().SetLocalPosition(engine::Vector3(0));
            die = made->GetComponent<UIWeeklyEventDice>();
            if (die) {
                activeDice.emplace_back(die);
                die->Init([this] { OnRollDone(); });
            }
        }
    }
    lastRoll = roll;
    UIWeeklyEventLogic* l = Logic();
    UIWeeklyEventMap* board = map.Get();
    // Read before ProgressPath, while progress is still the old position: progress 18 and roll 5
    // on 20 tiles give step 23, tile 3. Swapping the two would count the roll twice and pay the
    // wrong tile.
    UIWeeklyEventTile* tile = l && board ? board->GetTileAtProgress(lastRoll + l->data.progress) : nullptr;
    const TileKind kind = tile ? tile->reward : TileKind::CASH;
    const int value = tile ? tile->value : 0;
    if (tile) switch (kind) {
            case TileKind::CASH: Var::AddMoney(value); break;
            case TileKind::GEMS: Var::AddGems(value); break;
            case TileKind::HAMMER: Var::AddHammers(value); break;
            case TileKind::PUZZLE: Var::AddPuzzles(value); break;
        }
    if (l) l->ProgressPath(lastRoll);
    if (UIWeeklyEventRollingView* view = rollingView.Get()) view->RollDice();
    // One result gathers all rolls of a sequence. It is made at the first roll and lasts until
    // EndSequence reports and clears it.
    if (!currentRollResult) {
        currentRollResult = Analytics_RollResult{};
        currentRollResult->roll_type = RollTypeName(currentRollType);
    }
    currentRollResult->dice_count += 1;
    if (tile) {
        if (kind == TileKind::CASH) currentRollResult->bucks_sum += value;
        if (kind == TileKind::GEMS) currentRollResult->gems_sum += value;
        if (kind == TileKind::PUZZLE) currentRollResult->puzzle_sum += value;
    }
    // Overwritten by each roll, so the report carries the last one's lap. With claimedProgress at
    // 4 it is lap 5.
    if (l) currentRollResult->lap = l->data.claimedProgress + 1;
    // The die reports its landing; without one the move starts at once.
    if (die) die->RollDice(roll, 0);
    else OnRollDone();
}

void UIWeeklyEvent::OnRollDone() {
    UIWeeklyEventLogic* l = Logic();
    UIWeeklyEventMap* board = map.Get();
    if (lastRoll < 1 || lastRoll > 6 || !l || !board) return;
    // Passes the total progress, not the roll. The board works out the hops from where its figure
    // stands.
    board->SetPathPosition(l->data.progress, true, nullptr);
}

void UIWeeklyEvent::SpeedUpCurrentDice() {
    for (const auto& ref : activeDice)
        if (UIWeeklyEventDice* d = ref.Get()) d->SetSpeed(2.5f);
    if (UIWeeklyEventMap* board = map.Get()) board->SpeedUpSequence();
}

// ---- the board's callbacks ----

void UIWeeklyEvent::OnPlayerFinishLap() {
    UpdateProgress(true);
    SetActive(lapCompleted, false);
    SetActive(lapCompleted, true);
    PlayWeeklySound(&Sounds::diceLapComplete);
}

// Shows the pay of the landing tile. The store was credited before the move began, so here the
// amount goes to the fading text and the header's counters.
void UIWeeklyEvent::OnTileStand(UIWeeklyEventTile& tile) {
    SpawnFadeText(tile.reward, tile.value);
    if (UICurrencyHeader* header = Header()) switch (tile.reward) {
            case TileKind::CASH:
                if (UIMoney* m = header->money.Get()) m->AddMoney(tile.value, true);
                break;
            case TileKind::GEMS:
                if (UIGems* g = header->gems.Get()) g->AddGems(tile.value, true);
                break;
            case TileKind::PUZZLE:
                if (UIPuzzles* p = header->puzzles.Get()) p->AddPuzzles(tile.value, true);
                break;
            default:
                if (UIHammers* h = header->hammers.Get()) h->AddHammers(tile.value, true);
                break;
        }
    PlayWeeklySound(tile.reward == TileKind::CASH ? &Sounds::diceRewardCash : &Sounds::diceRewardGems);
}

void UIWeeklyEvent::SpawnFadeText(TileKind forType, int value) {
    if (!pFadeReward) return;
    engine::GameObject* made = engine::Instantiate(&pFadeReward->GetGameObject(), &GetTransform());
    if (!made) return;
    made->SetActive(true);
    engine::Transform& t = made->GetTransform();
    // Starts at the figure's world position and is then lifted by 200 in local units, so the
    // amount appears above the figure wherever it landed.
    if (UIWeeklyEventMap* board = map.Get())
        if (engine::Transform* figure = board->GetPlayer()) t.SetPosition(figure->Position());
    const engine::Vector3 p = t.LocalPosition();
    t.SetLocalPosition(engine::Vector3(p.x, p.y + 200, -1300));
    // Takes the popup's place in the sibling order instead of staying last, where it was created.
    if (UIWeeklyEventRewardPopup* popup = rewardPopup.Get())
        t.SetSiblingIndex(popup->GetTransform().GetSiblingIndex());
    UIFadeRewardCurrency* fade = made->GetComponent<UIFadeRewardCurrency>();
    if (!fade) return;
    // Each landing makes a new text, so it has to remove itself when done or they would pile up.
    // Set before Play.
    fade->destroyOnComplete = true;
    using C = UIFadeRewardCurrency::CurrencyType;
    const C type = forType == TileKind::CASH ? C::CASH
                   : forType == TileKind::GEMS ? C::GEMS
                   : forType == TileKind::HAMMER ? C::HAMMERS
                                                 : C::PUZZLE;
    fade->Play(type, value, 0);
}

void UIWeeklyEvent::OnRewardClaim(const UIWeeklyEventReward::RewardData& reward) {
    // Credited by the rules already; the card is marked so the end of the move shows it.
    for (const auto& ref : rewardList)
        if (UIWeeklyEventReward* card = ref.Get(); card && card->data == reward) {
            card->SetToBeClaimed();
            return;
        }
}

// ---- the end of a move ----

void UIWeeklyEvent::OnMapMoveEnd() {
    UpdateProgress(true);
    for (const auto& ref : rewardList)
        if (UIWeeklyEventReward* card = ref.Get(); card && card->IsToBeClaimed()) {
            // The mark is cleared before the popup opens, so the next pass through here doesn't
            // find the same card. With two cards marked, the popup shows one per pass. Without a
            // popup the loop marks all of them as claimed and goes on.
            card->UnsetToBeClaimed();
            card->SetClaimed(true, true);
            if (UIWeeklyEventRewardPopup* popup = rewardPopup.Get()) {
                popup->ShowForReward(card->data);
                return;  // goes on from the popup's claim button
            }
        }
    bool respawned = false;
    const int dice = Var::GetDice();
    if (currentRollType == 0) {
        SetDiceCount(dice, true, false);
    } else if (dice <= 0) {
        RespawnDiceButtons();
        respawned = true;
    }
    // Auto-roll runs by coming back here after each move. With 3 dice, the first throw leaves 2,
    // two more moves end in a new throw, and the move after the third finds 0 and ends the
    // sequence.
    if (dice <= 0) {
        EndSequence();
    } else if (data.autoroll) {
        RollDice();
        TakeDie();
        SetAutoRollToggleShown(Var::GetDice() > 0, true);
    } else {
        SetInputBlocked(true, true);
        SetActive(rollNextButton, true);
    }
    // Reads the store again, because the auto-roll branch above has taken a die since `dice` was
    // read.
    if (currentRollType == 0) SetDiceCount(Var::GetDice(), false, true);
    else if (!respawned) UpdateDiceButtonLabels();
}

void UIWeeklyEvent::EndSequence() {
    UIWeeklyEventLogic* l = Logic();
    SetActive(rollNextButton, false);
    SetAutoRollToggleShown(false, true);
    if (currentRollResult && l) {
        AnalyticsLogger::LogDiceEventRollResult(l->data.weeksPassed, engine::ToJsonText(*currentRollResult),
                                                currentRollResult->roll_type);
    }
    // Cleared after reporting, so the next sequence starts a fresh result with its own roll type
    // and sums.
    currentRollResult.reset();
    HideRollingView(false);
    ShowButtonView(true);
    // Input is released right away unless the highest requirement has been reached and eventDone
    // isn't set yet. With a highest requirement of 25, claimedProgress 24 still takes this exit.
    if (!l || l->data.claimedProgress < l->GetHighestCurrentRequirement() || l->data.eventDone) {
        SetInputBlocked(false, true);
        return;
    }
    l->SetEventComplete();
    SetActive(eventCompleted, false);
    SetActive(eventCompleted, true);
    PlayWeeklySound(&Sounds::dice25LapComplete);
    // Input stays blocked for 2 more seconds while the completion effect plays.
    engine::Tweens::DelayedCall(2, [this] { SetInputBlocked(false, true); }, true).SetTarget(this);
}

// The manual counterpart of the auto-roll step in OnMapMoveEnd. RollDice hides the button, so it
// can't be pressed again until the move is over.
void UIWeeklyEvent::OnRollNextButton() {
    if (Var::GetDice() > 0) {
        RollDice();
        TakeDie();
        SetAutoRollToggleShown(Var::GetDice() > 0, true);
    } else {
        EndSequence();
    }
}

void UIWeeklyEvent::OnAutoRollToggle() {
    data.autoroll = !data.autoroll;
    SaveData();
    UpdateAutoRollToggle(true);
    engine::GameObject* next = rollNextButton.Get();
    // A visible button means the sequence is waiting for a press, so switching auto-roll on has to
    // throw the die itself. During a move the button is hidden, and OnMapMoveEnd picks up the new
    // setting.
    if (data.autoroll && next && next->ActiveSelf() && Var::GetDice() > 0) {
        RollDice();
        TakeDie();
    }
}

// Walks the figure to the start tile without a die and pays that tile. The move ends in
// OnMapMoveEnd like a rolled one.
void UIWeeklyEvent::CompleteLap() {
    UIWeeklyEventLogic* l = Logic();
    UIWeeklyEventMap* board = map.Get();
    if (!l || !board || board->GetMapSize() == 0) return;
    if (UICurrencyHeader* header = Header()) {
        if (UIMoney* m = header->money.Get()) m->UpdateMoney(false);
        if (UIGems* g = header->gems.Get()) g->UpdateGems(false);
    }
    const int n = board->GetMapSize();
    // The steps left to the start: progress 43 on 20 tiles gives 17 and ends at 60. Standing on
    // the start gives a whole lap of 20, not 0.
    const int k = n - l->data.progress % n;
    if (UIWeeklyEventTile* start = board->GetTileAtProgress(l->data.progress + k)) switch (start->reward) {
            case TileKind::CASH: Var::AddMoney(start->value); break;
            case TileKind::GEMS: Var::AddGems(start->value); break;
            case TileKind::HAMMER: Var::AddHammers(start->value); break;
            case TileKind::PUZZLE: Var::AddPuzzles(start->value); break;
        }
    // After the tile lookup, which needs the old progress, and before SetPathPosition, which moves
    // to the new one.
    l->ProgressPath(k);
    board->SetPathPosition(l->data.progress, true, nullptr);
}
