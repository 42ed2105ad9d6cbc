// The reward screen: the kill cash (credited to the store at once, counted up on the screen), the
// kill cards, the outfit bar and its unlock, the boss level's claim x5 and its late decline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/GameResources.h"
#include "foundation/Tracker.h"
#include "foundation/Var.h"
#include "game/Gameplay.h"
#include "game/UILevelCompleted.h"
#include "support/GameSceneFixture.h"
#include "support/RemoteEdit.h"

namespace {

using Reward = UILevelCompleted::KillReward;

// Six kills worth 3*5 + 2*15 + 100 = 145. The totals "x6", "+145" and "+645", and the three
// portraits in row order, are written out by hand in the tests below, so a changed row must be
// followed there.
const std::vector<KillLine> kTable = {
    {EnemyCategory::Default, 0, 3}, {EnemyCategory::Default, 2, 2}, {EnemyCategory::Boss, 0, 1}};

TEST(KillCashTest, TheDefaultsPayByVariantAndTheBossItsOwnValue) {
    const std::vector<int> values = UILevelCompleted::DefaultValues("5,10,15");
    const Reward table = UILevelCompleted::CountReward(kTable, values, UILevelCompleted::BossValue("100", 0));
    EXPECT_EQ(table.cash, 3 * 5 + 2 * 15 + 100);
    EXPECT_EQ(table.kills, 6);
    // Only Default kills are shown to be paid by variant: Rare variant 0 pays 10 a kill, not the
    // list's first value 5, so two of them make 20. Default variant 5 has no entry among three
    // values and pays 10 rather than nothing.
    struct Case {
        KillLine kill;
        int cash;
    } cases[] = {
        {{EnemyCategory::Default, 5, 1}, 10},  // a variant past the list
        {{EnemyCategory::Rare, 0, 2}, 20},
        {{EnemyCategory::Drone, 1, 1}, 10},
        {{EnemyCategory::Boss, 0, 1}, 100 + 7},  // with a base bonus of 7
    };
    // Each kill is counted alone, and the bonus of 7 is passed in for every case. Only the boss's
    // total may rise by it, to 107; the others must stay at 10, 20 and 10.
    for (const Case& c : cases)
        EXPECT_EQ(UILevelCompleted::CountReward({c.kill}, values, UILevelCompleted::BossValue("100", 7)).cash, c.cash);
    EXPECT_EQ(UILevelCompleted::BossValue("lots", 7), 7) << "a boss value that is no number pays the bonus alone";
}

TEST(KillCashTest, AMalformedDefaultListPaysTheBuiltInValuesWithOneWarning) {
    // The count of warnings below relies on none of these texts having been warned about earlier
    // in the same process.
    UILevelCompleted::ResetStatics();
    std::vector<std::string> warnings;
    // The sink writes into the local vector by reference, so it has to be removed before the test
    // returns.
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    // One bad entry discards the whole text: "5;10" gives all three built-in values, not the 5 it
    // begins with.
    for (const char* text : {"", "5,,15", "five", "5;10"})
        EXPECT_EQ(UILevelCompleted::DefaultValues(text), (std::vector<int>{5, 10, 15})) << '"' << text << '"';
    // A repeat of a text already tried above: this fifth call must leave the count at four.
    EXPECT_EQ(UILevelCompleted::DefaultValues("five"), (std::vector<int>{5, 10, 15}));
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(warnings.size(), 4u) << "one warning per bad text, not per screen";
    // A well-formed list may be shorter than the built-in one and is not padded to three; the
    // space after the comma is accepted.
    EXPECT_EQ(UILevelCompleted::DefaultValues("1, 2"), (std::vector<int>{1, 2}));
}

class LevelCompleteTest : public testsupport::GameSceneFixture {
protected:
    // The screen as the level handler opens it after a win, with `kills` as the level's tally.
    UILevelCompleted& Open(const std::vector<KillLine>& kills, bool boss = false) {
        // The tally is static and outlives a test, so the kills of an earlier one would be paid
        // again without this.
        Tracker::previousData.Clear();
        for (const KillLine& k : kills) Tracker::previousData[k.category].Increase(k.variant, k.count);
        Level* level = Gameplay::Instance()->level.Get();
        // Tally and level type are both in place before the screen is shown and given its level,
        // so whichever of those calls reads them finds this win's values.
        level->SetLevelType(boss ? Level::Type::Boss : Level::Type::Simple);
        UILevelCompleted* screen = Ui().ShowAndReturn<UILevelCompleted>(UI::LevelComplete);
        screen->SetLevel(level);
        Step();
        return *screen;
    }
    static std::string Text(const engine::Ref<engine::Text>& text) { return text->text; }
};

TEST_F(LevelCompleteTest, TheKillCashIsCreditedAtOnceAndCountedUpOnTheScreen) {
    // Read before Open, because opening the screen is what credits the cash.
    const int before = Var::GetMoney();
    UILevelCompleted& screen = Open(kTable);
    EXPECT_EQ(Var::GetMoney(), before + 145) << "credited before the count-up";
    EXPECT_EQ(Text(screen.enemieskilled), "x6");
    Seconds(1.6f);
    EXPECT_EQ(Text(screen.reward), "+145");
}

TEST_F(LevelCompleteTest, EachKilledVariantGetsACardWhileCellsLast) {
    UILevelCompleted& screen = Open(kTable);
    UIKills& cards = *screen.kills;
    // The second argument lists the categories that have a page. The boss row is not among them,
    // so three rows give two cards.
    cards.DisplayData(kTable, {EnemyCategory::Default});
    EXPECT_EQ(cards.CardsShown(), 2) << "a category without a variation page is skipped";
    // Nine equal rows are not merged into one card of x9: each takes a cell of its own, which is
    // why the first card below still reads x1.
    std::vector<KillLine> many(9, KillLine{EnemyCategory::Rare, 0, 1});
    cards.DisplayData(many, {EnemyCategory::Rare});
    EXPECT_EQ(cards.CardsShown(), cards._grid->ChildCount()) << "pairs past the last cell are not shown";
    Step();  // the cards replaced go at the end of the frame
    const auto* card = cards._grid->GetChild(0)->GetGameObject().GetComponentInChildren<UIKilledEnemy>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->valueText->text, "100") << "a card reads 100 whatever the enemy pays";
    EXPECT_EQ(card->countText->text, "x1");
}

TEST_F(LevelCompleteTest, TheCardsShowTheEnemiesPortraitsAndTheStripTheWorldsStages) {
    UILevelCompleted& screen = Open(kTable);
    Step();
    // Each card: its variant's portrait in its own colours.
    const char* portraits[] = {"Sprites/Enemies/Default_0", "Sprites/Enemies/Default_2", "Sprites/Enemies/Boss_0"};
    // Cell i shows row i of the table, and the sprite's name joins category and variant: {Default,
    // 2} gives Default_2.
    for (int i = 0; i < 3; ++i) {
        const auto* card = screen.kills->_grid->GetChild(i)->GetGameObject().GetComponentInChildren<UIKilledEnemy>();
        ASSERT_NE(card, nullptr) << i;
        EXPECT_EQ(card->icon->sprite, portraits[i]);
        EXPECT_EQ(card->icon->color, (engine::Color{1, 1, 1, 1}));
    }
    // The world strip: a cell per stage between the world's badge and the next one's.
    UIWorldProgress& strip = *screen.progres;
    EXPECT_GT(strip.progress->ChildCount(), 0) << "the strip is filled when the screen starts";
    EXPECT_EQ(strip.fromIcon->sprite, "Sprites/Worlds/World_0");
    EXPECT_EQ(strip.toIcon->sprite, "Sprites/Worlds/World_1");
    EXPECT_EQ(strip.fromIcon->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(LevelCompleteTest, TheOutfitBarRisesFromWhereItWasAndIsStoredAtOnce) {
    // From 70 the bar must gain 17 to 23 points; from 80 it must land on exactly 100, and then the
    // continue button stays hidden because the unlock popup takes over. Keep the cases with every
    // outfit owned last: nothing in the loop takes an outfit back.
    struct Case {
        int from;
        bool allOwned;
        int min, max;  // where the bar goes
        bool claim;    // the continue button of an ordinary level
        const char* order = "5,2,1,6,3,7,4,0";
    } cases[] = {
        {70, false, 87, 93, true},
        {80, false, 100, 100, false},
        {50, true, 50, 50, true},  // every outfit of the order owned: no bar
        // A malformed order falls back as the unlock popup's does: the built-in order, all owned,
        // though the catalogue has more outfits.
        {50, true, 50, 50, true, "5,,2"},
    };
    for (const Case& c : cases) {
        testsupport::EditRemote([&](VorlixKitGameConfig& r) { r.outfit_unlock_order = c.order; });
        engine::SceneManager::LoadScene("Gameplay");
        Step();
        // Set after the scene has loaded and before Open, which moves the bar on from this value.
        Var::SetInt(Var::unlock_progress, c.from);
        Unlocks& owned = GameResources::Instance()->unlocks;
        if (c.allOwned)
            for (int id : {5, 2, 1, 6, 3, 7, 4, 0}) owned.UnlockOutfit(Unlocks::Outfit(id), false);
        // No kills are needed: the bar advances for the finished level alone.
        UILevelCompleted& screen = Open({});
        // Read one frame after opening, while the bar is still moving, so it proves that the end
        // value is stored up front.
        const int stored = Var::GetInt(Var::unlock_progress);
        EXPECT_GE(stored, c.min) << c.from;
        EXPECT_LE(stored, c.max) << c.from;
        EXPECT_EQ(screen.claim->ActiveSelf(), c.claim) << c.from;
        EXPECT_EQ(screen.unlock->ActiveSelf(), !c.allOwned) << c.from;
        if (c.max == 100) {
            Seconds(2.0f);
            EXPECT_TRUE(Shown(UI::LevelComplete)) << "the bar is still filling";
            Seconds(0.4f);
            EXPECT_FALSE(Shown(UI::LevelComplete)) << "a full bar hands over to the unlock popup after 2.2 s";
        }
    }
}

TEST_F(LevelCompleteTest, OnABossLevelClaimX5CountsOnFromTheKillCashAndPaysTheFlatExtra) {
    // Starting from zero keeps the bar from filling up, which would close the screen during the
    // four seconds waited below.
    Var::SetInt(Var::unlock_progress, 0);
    UILevelCompleted& screen = Open(kTable, true);
    EXPECT_FALSE(screen.claim->ActiveSelf());
    EXPECT_TRUE(screen.bossReward->ActiveSelf());
    // CLAIM x5 looks disabled only until its pop-in ends, then live.
    auto* x5 = screen.claimx5Btn->GetComponent<engine::Button>();
    const engine::Graphic* look = x5->targetGraphic.Get();
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(x5->IsInteractable());
    EXPECT_EQ(look->Tint(), x5->colors.disabledColor);
    Seconds(0.5f);
    EXPECT_TRUE(x5->IsInteractable());
    EXPECT_EQ(look->Tint(), x5->colors.normalColor) << "a live CLAIM x5 wears its normal colour";
    auto* decline = screen.noThanks->GetComponent<engine::CanvasGroup>();
    // 2.5 s in all since the opening, short of the 3 s; the next wait brings it to 4 s.
    Seconds(2.0f);
    EXPECT_FALSE(decline->interactable) << "the decline waits for its 3 s fade-in";
    Seconds(1.5f);
    EXPECT_TRUE(decline->interactable);

    // Taken after the opening, so the 145 is already in it. The claim adds a flat 500, not five
    // times the kill cash, while the label runs on from 145 to 645.
    const int before = Var::GetMoney();
    screen.OnClaimX5();
    EXPECT_EQ(Var::GetMoney(), before + 500);
    EXPECT_FALSE(screen.bossReward->ActiveSelf());
    Seconds(1.45f);
    EXPECT_EQ(Text(screen.reward), "+645");
}

}  // namespace
