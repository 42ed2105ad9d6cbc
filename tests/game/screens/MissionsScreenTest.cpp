// The missions screen in the shipped game scene: it opens by itself at level 12 and starts the
// first period; the cards' progress animations and their stagger; the claim (a dice reward flies
// no tokens), the counter and the play button; the time texts; the reload when the period runs
// out or the connection comes back; and the home menu's mission bar and badge, which follow the
// missions.
#include <gtest/gtest.h>

#include <string>

#include "combat/tokens/FlyingTokens.h"
#include "engine/render/Camera.h"
#include "foundation/Stats.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitServerTime.h"
#include "game/Gameplay.h"
#include "game/UIGameplay.h"
#include "meta/missions/Contracts.h"
#include "meta/missions/UIContracts.h"
#include "screens/UIHeader.h"
#include "support/GameSceneFixture.h"

namespace {

// Whole days are cut off, not rounded: 90,000 s is a little over one day and reads "1 DAYS", with
// no singular form. The change of format lies between 86,399 s, still a clock time, and 86,400 s.
TEST(MissionsTimeTextTest, ADayOrMoreShowsDaysAndLessShowsHoursMinutesSeconds) {
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{90'000, "1 DAYS"}, {3'600, "01:00:00"}, {86'399, "23:59:59"}, {0, "00:00:00"}, {172'800, "2 DAYS"},
                 {61, "00:01:01"}};
    for (const auto& c : cases) EXPECT_EQ(UIContracts::GetTimeLeftString(c.seconds), c.text) << c.seconds;
}

// The accessors look the panels and the model up on each call, because loading the scene replaces
// them; a reference kept across LoadScene would dangle. Tests set the stats or the model first and
// then call Reopen, since the cards take their state from there as the screen opens.
class MissionsScreenTest : public testsupport::GameFixture {
protected:
    // The game scene at level 12 of a fresh save: the screen opens by itself and starts a period
    // (kill 20 enemies, explode 5 barrels, complete 25 levels).
    void Boot() {
        // The stored level is an index from zero, so 11 is level 12.
        Var::SetLevel(11);
        engine::SceneManager::LoadScene("Gameplay");
        Seconds(2);
        // ASSERT_TRUE returns without a value, so Boot has to stay a void function.
        ASSERT_TRUE(Screen().GetGameObject().ActiveSelf()) << "the missions screen opens as the menu is ready";
        ASSERT_TRUE(Model().IsInitialized());
    }
    static UIContracts& Screen() { return *UIController::Instance()->GetPanel<UIContracts>(UI::Contracts); }
    static Contracts& Model() { return *Gameplay::Instance()->GetComponent<Contracts>(); }
    static UIContractItem& Card(int i) { return *Screen().items.at(std::size_t(i)).Get(); }
    static UIGameplay& Menu() { return *UIController::Instance()->GetPanel<UIGameplay>(UI::Gameplay); }
    // The bar is filled by resizing its mask, so the share shown is the present width over the
    // full width, from 0 to 1.
    static float MenuFill() {
        const UIFillMask& bar = *Menu().missionProgress.Get();
        return bar._rect->Size().x / bar._maxWidth;
    }
    // Lets a test compare balances whichever reward type the mission was given. A new type needs a
    // case here, or its balance reads as 0.
    static int Stored(ContractRewardType type) {
        switch (type) {
            case ContractRewardType::CASH: return Var::GetMoney();
            case ContractRewardType::GEMS: return Var::GetGems();
            case ContractRewardType::HAMMERS: return Var::GetHammers();
            case ContractRewardType::KEYS: return Var::GetKeys();
            case ContractRewardType::DICE: return Var::GetDice();
        }
        return 0;
    }
    // The half second lets the closing finish before the screen is shown again. Only one frame
    // runs after that, so a test still sees the cards as they stand before their animations.
    void Reopen() {
        Screen().Hide();
        Seconds(0.5f);
        UIController::Instance()->Show(UI::Contracts);
        Step();
    }
    // These three set the period's totals rather than add to them: Kills(10) followed by Kills(35)
    // leaves 35.
    static void Kills(int n) { Stats::contract.enemyKills.Set(EnemyCategory::Default, n); }
    static void Barrels(int n) { Stats::contract.hittablesHit.Set(std::string("Explosive"), n); }
    static void Levels(int n) { Stats::contract.levelsCompleted.Set(WeaponCategory::Pistols, n); }
    // Seconds after the reopen at which card i's bar first moves, at 60 frames a second.
    std::vector<float> FirstMoves(int cards, float until) {
        // -1 stands for a card that has not moved. The starting fills are read before any frame
        // runs, and only the first change is kept, as frame / 60: frame 36 gives 0.6 s.
        std::vector<float> start, moved(std::size_t(cards), -1);
        for (int i = 0; i < cards; ++i) start.push_back(Card(i).progressBar->GetFill());
        for (int frame = 1; frame <= int(until * 60); ++frame) {
            Step();
            for (int i = 0; i < cards; ++i)
                if (moved[std::size_t(i)] < 0 && Card(i).progressBar->GetFill() != start[std::size_t(i)])
                    moved[std::size_t(i)] = float(frame) / 60;
        }
        return moved;
    }
};

TEST_F(MissionsScreenTest, TwoChangedCardsAnimateOneAfterTheOtherAndAReopenWithoutProgressAnimatesNothing) {
    Boot();
    // The mission text is rich text, so the number has to be looked for together with its colour
    // tag.
    const std::string target = "<color=#" + UIContractItem::HexRGB(Card(0).amountColor) + ">20</color>";
    EXPECT_NE(Card(0).contractText->text.find(target), std::string::npos) << "the target in its colour: " << Card(0).contractText->text;
    // Cards 0 and 1 get progress and card 2 gets none, so it serves as the one that must stay
    // still.
    Kills(10);
    Barrels(2);
    Reopen();
    EXPECT_EQ(Card(0).progressText->text, "0/20") << "a card starts from what was last shown";
    const std::vector<float> moved = FirstMoves(3, 1.5f);
    // 0.25 s per changed card before it + 0.35 s, after the tick that shows the bars.
    EXPECT_NEAR(moved[0], 0.6f, 2.5f / 60);
    // One changed card comes before it, hence 0.6 + 0.25. The tolerance of 2.5 frames is about
    // 0.04 s, far less than the stagger, so two cards moving together would fail.
    EXPECT_NEAR(moved[1], 0.85f, 2.5f / 60);
    EXPECT_EQ(moved[2], -1) << "an unchanged card does not move";
    EXPECT_FLOAT_EQ(Card(0).progressBar->GetFill(), 0.5f);
    EXPECT_EQ(Card(0).progressText->text, "10/20");
    EXPECT_EQ(Card(1).progressText->text, "2/5");

    // The stats are the same as at the last opening, which has already shown 10 and 2, so the
    // cards now start from those amounts.
    Reopen();
    EXPECT_FLOAT_EQ(Card(0).progressBar->GetFill(), 0.5f) << "the bar shows the progress at once";
    EXPECT_EQ(Card(0).progressText->text, "10/20");
    const std::vector<float> again = FirstMoves(3, 1.5f);
    EXPECT_EQ(again, (std::vector<float>{-1, -1, -1})) << "nothing changed, nothing animates";
}

TEST_F(MissionsScreenTest, ProgressPastTheTargetCountsToTheTargetThenTheClaimButtonPaysIt) {
    Boot();
    Kills(35);
    Reopen();
    Seconds(1.5f);
    UIContractItem& card = Card(0);
    EXPECT_EQ(card.progressText->text, "20/20") << "35 kills count 20 of 20";
    // The amount remembered as seen is capped at the target too, not kept as 35.
    EXPECT_EQ(Model().data.contracts[0].lastSeenAmount, 20);
    EXPECT_TRUE(card.claimButton->GetGameObject().ActiveSelf());
    EXPECT_GT(card.claimButton->LocalScale().x, 0.9f) << "grown in, pulsing";
    EXPECT_FLOAT_EQ(card.progressContainer->LocalScale().x, 0) << "the bar shrinks away for the button";

    // A copy, taken with the balance before the claim, so the expected payment does not depend on
    // what claiming does to the mission.
    const ContractRewardData reward = Model().data.contracts[0].rewardData;
    const int before = Stored(reward.type);
    card.OnClaimButton();
    EXPECT_EQ(Stored(reward.type), before + Var::GetRewardAmount(reward));
    // Without this a reward worth nothing would pass the comparison above.
    EXPECT_GT(Var::GetRewardAmount(reward), 0);
    EXPECT_TRUE(card.checkmark->ActiveSelf());
    EXPECT_FALSE(card.claimButton->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(card.mainCanvasGroup->alpha, 0.5f);
    EXPECT_EQ(Screen().contractsProgressText->text, "1/3");
}

TEST_F(MissionsScreenTest, ADiceRewardIsPaidAndFliesNoTokens) {
    Boot();
    // The reward is replaced in the model before the reopen, so that the card is set up with dice
    // whatever the mission was given at first.
    Model().data.contracts[1].rewardData = {ContractRewardType::DICE, 2};
    Barrels(5);
    Reopen();
    Seconds(2);
    const int dice = Var::GetDice();
    Card(1).OnClaimButton();
    EXPECT_EQ(Var::GetDice(), dice + Var::GetRewardAmount({ContractRewardType::DICE, 2}));
    // Looked up in the same frame as the claim, before a token could finish its flight and be
    // gone.
    engine::Camera* tokens = tokens_detail::TokenCamera();
    ASSERT_NE(tokens, nullptr);
    EXPECT_TRUE(tokens->GetGameObject().GetComponentsInChildren<FlyingTokenBase>(true).empty());
}

TEST_F(MissionsScreenTest, TheThirdClaimFillsTheCounterAndShowsThePlayButtonHalfASecondLater) {
    Boot();
    Kills(20);
    Barrels(5);
    Levels(25);
    Reopen();
    // Longer than in the tests above because three cards animate in turn: the third starts only at
    // about 0.6 + 2 * 0.25 = 1.1 s, and its claim button has to follow.
    Seconds(2.5f);
    Card(0).OnClaimButton();
    Card(1).OnClaimButton();
    EXPECT_FALSE(Screen().playButton->GetGameObject().ActiveSelf());
    Card(2).OnClaimButton();
    EXPECT_EQ(Screen().contractsProgressText->text, "3/3");
    // This wait and the next, 0.4 s and 0.6 s in all, lie on either side of the half second.
    Seconds(0.4f);
    EXPECT_FALSE(Screen().playButton->GetGameObject().ActiveSelf());
    // Two claims of three fill 0.667, so anything above 0.67 shows that the bar has left the
    // second claim behind.
    EXPECT_GT(Screen().contractsProgress->GetFill(), 0.67f) << "the bar animates towards 3/3";
    Seconds(0.2f);
    EXPECT_TRUE(Screen().playButton->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Screen().contractsProgress->GetFill(), 1);
    EXPECT_TRUE(Model().data.secretUnlocked);

    Screen().Hide();
    Seconds(0.5f);
    EXPECT_FALSE(Screen().GetGameObject().ActiveSelf());
    EXPECT_TRUE(Menu().missionsNotification->ActiveSelf()) << "the menu's badge: a secret mission to play";
    EXPECT_FLOAT_EQ(MenuFill(), 1) << "the menu's bar counts three claimed missions";
}

TEST_F(MissionsScreenTest, TheWonSecretMissionShowsTheNextPeriodsTimerAndThePlayButtonStartsIt) {
    Boot();
    // The flags are set directly, without stats or payments; the reopen then has to work out the
    // play button from the stored state alone.
    for (Contracts::Contract& c : Model().data.contracts) c.claimed = true;
    Reopen();
    ASSERT_TRUE(Screen().playButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Menu().missionsNotification->ActiveSelf()) << "the screen sets the menu's badge";

    Model().data.secretCompleted = true;
    Reopen();
    Seconds(1.1f);
    EXPECT_FALSE(Screen().playButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Screen().nextMissionPanel->ActiveSelf());
    EXPECT_TRUE(Screen().checkmark->ActiveSelf());
    EXPECT_FLOAT_EQ(Screen().timerCanvasGroup->alpha, 0);
    // Eight characters also mean that less than a day is left, as a longer time would read like "1
    // DAYS".
    EXPECT_EQ(Screen().nextMissionTimerText->text.size(), 8u) << "HH:MM:SS of the period left";
    EXPECT_FALSE(Menu().missionsNotification->ActiveSelf()) << "nothing left to play";

    // Back to unlocked but not won, the state in which the play button is offered.
    Model().data.secretCompleted = false;
    Reopen();
    Screen().OnPlayButton();
    EXPECT_TRUE(Var::IsSecretMission()) << "the play button switches the secret mission on";
    // Once pressed, the button takes no second press.
    EXPECT_FALSE(Screen().playButton->IsInteractable());
}

TEST_F(MissionsScreenTest, APeriodThatRunsOutWhileOpenIsReplacedOnceEvenWhenTheLastSecondIsSkipped) {
    Boot();
    Seconds(1.5f);
    Contracts& model = Model();
    UIHeader& header = *UIController::Instance()->GetHeader(Headers::Money);
    // Opening the screen moves the shared header among its siblings; this is the place it must
    // return to after Hide.
    const int home = header.lastSiblingIndex;  // where the header stood before the screen opened
    ASSERT_GE(home, 0);
    // Counted from after Boot, so the period that Boot itself started is not included.
    int started = 0;
    auto s = Contracts::OnContractStarted.Subscribe([&] { ++started; });
    // Five seconds left, then a hitch jumps past the end.
    model.data.startTimestamp -= model.GetRemainingTime() - 5;
    // About four seconds are left by now. The last digit depends on where the clock's second
    // falls, so only the first seven characters are compared.
    Seconds(1.1f);
    EXPECT_EQ(Screen().topTimerText->text.substr(0, 7), "00:00:0") << Screen().topTimerText->text;
    // Goes from about 4 s left to about 4 s past the end, so no check ever sees exactly zero; the
    // screen has to react to a time below zero as well.
    model.data.startTimestamp -= 8;
    Seconds(1.1f);
    EXPECT_EQ(started, 1) << "the screen reloads and a new period starts";
    EXPECT_GT(model.GetRemainingTime(), 0);
    // Time for several more checks, none of which may start another period.
    Seconds(3);
    EXPECT_EQ(started, 1) << "once";
    EXPECT_NE(Screen().topTimerText->text, "00:00:00");
    Screen().Hide();
    Seconds(0.5f);
    EXPECT_EQ(header.GetTransform().GetSiblingIndex(), home) << "the currency header goes back where it was";
}

TEST_F(MissionsScreenTest, OfflineOnlyTheNoInternetPanelShowsUntilTheTimeComesBack) {
    // The delivered configuration is the one the last run saw, and no runtime endpoint answers.
    VorlixKitServerTime::Reset();
    // With the saved timestamp equal to the configuration's own, the configuration does not count
    // as fresh and gives no current time.
    VorlixKitServerTime::SaveLastConfigTimestamp(VorlixKit::remoteConfig().runtime.timestamp);
    // Boot cannot be used here, as it expects the screen to open by itself with a period started.
    Var::SetLevel(11);
    engine::SceneManager::LoadScene("Gameplay");
    Seconds(2);
    EXPECT_FALSE(Screen().GetGameObject().ActiveSelf()) << "no period can start offline, so none is due";
    UIController::Instance()->Show(UI::Contracts);
    Seconds(1.5f);
    EXPECT_TRUE(Screen().showingOffline);
    EXPECT_TRUE(Screen().noInternetPanel->ActiveSelf());
    EXPECT_FALSE(Screen().contractsParent->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Model().IsInitialized());

    // Zero differs from the configuration's timestamp, so the same configuration now counts as new
    // and supplies the time.
    VorlixKitServerTime::SaveLastConfigTimestamp(0);  // a fresh configuration arrives
    Seconds(1.5f);
    EXPECT_FALSE(Screen().showingOffline) << "the screen reloads within a second";
    EXPECT_FALSE(Screen().noInternetPanel->ActiveSelf());
    EXPECT_TRUE(Model().IsInitialized()) << "and starts the period";
    EXPECT_EQ(Screen().items.size(), 3u);
}

TEST_F(MissionsScreenTest, TheMenuBarShowsTheStoredMissions) {
    Boot();
    Model().data.contracts[0].claimed = true;
    Model().data.contracts[1].claimed = true;
    Levels(12);
    // Saved before the scene is loaded again, since the new scene's model knows only what was
    // stored.
    Model().Save();
    Var::SetLevel(11);
    engine::SceneManager::LoadScene("Gameplay");
    // Two frames are enough: the menu's bar must be right from the start, without the missions
    // screen having refreshed it.
    Step(2);
    // Two claimed and 12 of 25 levels: (1 + 1 + 0.48) / 3.
    EXPECT_NEAR(MenuFill(), 2.48f / 3, 1e-4);
    EXPECT_TRUE(Menu().missionProgressObj->ActiveSelf());
    EXPECT_FALSE(Menu().missionsNotification->ActiveSelf()) << "no secret mission to play yet";
}

}  // namespace
