// The reward screen's remote values and its advert offer: kill values out of range are clamped
// with one warning, cash and money sums never wrap, and a boss level's x5 offer is logged as the
// player meets it, after the level-completed interstitial.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"
#include "foundation/Var.h"
#include "game/Gameplay.h"
#include "game/UILevelCompleted.h"
#include "support/GameSceneFixture.h"
#include "support/RemoteEdit.h"

namespace {

using Reward = UILevelCompleted::KillReward;

TEST(KillValuesTest, ValuesOutsideTheirRangeAreClampedWithOneWarningAndSumsNeverWrap) {
    UILevelCompleted::ResetStatics();
    engine::LogCapture log;
    EXPECT_EQ(UILevelCompleted::DefaultValues("-50,10,2147483647"), (std::vector<int>{0, 10, 100000}));
    EXPECT_EQ(UILevelCompleted::DefaultValues("-50,10,2147483647"), (std::vector<int>{0, 10, 100000}));
    EXPECT_EQ(UILevelCompleted::BossValue("-100", 0), 0);
    EXPECT_EQ(UILevelCompleted::BossValue("2000000000", 7), 100000 + 7);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3) << "one per bad text, not per screen\n" << log.Text();

    // However many kills, the cash stops at the largest amount the store holds.
    const std::vector<KillLine> many = {{EnemyCategory::Default, 0, 100000}, {EnemyCategory::Boss, 0, 100000}};
    const Reward reward = UILevelCompleted::CountReward(many, {100000}, 100000);
    EXPECT_EQ(reward.cash, INT_MAX);
    EXPECT_EQ(reward.kills, 200000);
}

using MoneySumTest = testsupport::GameFixture;

TEST_F(MoneySumTest, AddedMoneyStopsAtTheLargestStoredAmount) {
    Var::SetMoney(INT_MAX - 10);
    Var::AddMoney(100);
    EXPECT_EQ(Var::GetMoney(), INT_MAX);
    Var::AddMoney(-5);
    EXPECT_EQ(Var::GetMoney(), INT_MAX - 5);
}

class RewardOfferTest : public testsupport::GameSceneFixture {};

TEST_F(RewardOfferTest, ABossLevelsX5OfferIsLoggedAvailableOnceTheInterstitialHasClosed) {
    testsupport::EditRemote([](VorlixKitGameConfig& r) { r.interstitial_min_level = 0; });
    engine::Sdk::Instance().SetAdPolicy(engine::AdPolicy::Watched);
    Seconds(1.0f);
    Level* level = Gameplay::Instance()->level.Get();
    ASSERT_NE(level, nullptr);
    level->SetLevelType(Level::Type::Boss);
    Gameplay::Instance()->ShowLevelComplete();  // the panel, then the level-completed interstitial
    ASSERT_TRUE(Gameplay::IsInterstitialPlaying()) << "the real flow plays the interstitial over the screen";
    auto offers = [] {
        std::vector<std::string> status;
        for (const auto& e : engine::Sdk::Instance().Analytics().Events())
            if (e.name == "screen_rewarded_offer") status.push_back(e.params.value("text2", std::string()));
        return status;
    };
    Step(2);
    EXPECT_TRUE(offers().empty()) << "not while the interstitial plays";
    Seconds(1.0f);
    ASSERT_FALSE(Gameplay::IsInterstitialPlaying());
    Step(2);
    EXPECT_EQ(offers(), (std::vector<std::string>{"available"}));
}

}  // namespace
