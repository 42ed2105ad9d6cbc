// The suitcase rooms in the shipped game scene: the best prize's kind sequence, the prize by
// opening order, the secret shop's payout on opening, the bonus shop's first visit, and the
// weighted draw of the order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "meta/shops/SuitcaseRooms.h"
#include "meta/shops/UIChestRoom.h"
#include "meta/shops/UISecretShop.h"
#include "support/GameSceneFixture.h"
#include "support/RemoteEdit.h"

namespace {

class SuitcaseRoomsTest : public testsupport::GameSceneFixture {
protected:
    // Opens a room and returns its containers in the panel's own order, so cases[0] is the first
    // in _suitcases. The pointers are borrowed: the panel keeps the containers.
    template <class T> std::vector<UISuitcase*> Open(UI id) {
        Panel<T>(id).Show();
        Step();
        std::vector<UISuitcase*> cases;
        for (auto& ref : Panel<T>(id)._suitcases) cases.push_back(ref.Get());
        return cases;
    }
};

// Needs no scene, since both functions work on their arguments alone. The running sums are 30, 60,
// 77, 94, 97 and 100: a draw of 30 still belongs to index 0, 31 passes to index 1, 61 is first
// reached by 77 at index 2, and 97 is met exactly at index 4.
TEST(SuitcaseRoomsDraw, TheRunningSumPicksTheFirstIndexReachingTheDraw) {
    const std::vector<int> weights{30, 30, 17, 17, 3, 3};
    struct Case {
        int r, index;
    };
    for (const Case c : {Case{0, 0}, Case{30, 0}, Case{31, 1}, Case{60, 1}, Case{61, 2}, Case{97, 4}, Case{99, 5}})
        EXPECT_EQ(SuitcaseRooms::DrawPattern(weights, c.r, -1), c.index) << "r " << c.r;
    // The weights add up to 20, which never reaches 50, so the last argument comes back.
    EXPECT_EQ(SuitcaseRooms::DrawPattern({10, 10}, 50, 4), 4) << "never reached: the previous order stays";
    // Order 5 is [3, 2, 1]; a count of 7 is past its end and gives the last entry, 1.
    EXPECT_EQ(SuitcaseRooms::TierAt(5, 7), 1) << "the opening count is clamped";
}

TEST_F(SuitcaseRoomsTest, TheBestPrizeKindsRepeatOverEightOpenings) {
    std::vector<std::string> kinds;
    UIChestRoom& room = Panel<UIChestRoom>(UI::ChestRoom);
    for (int i = 0; i < 9; ++i) {
        room.Show();
        Step();
        // The outfit is tested first, then a nonzero gun, and money is what remains when neither
        // is set.
        kinds.push_back(room._outfitReward ? "outfit" : int(room._bestReward) != 0 ? "gun" : "money");
        room.Hide();
        Step();
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"gun", "gun", "gun", "outfit", "gun", "gun", "gun", "outfit", "gun"}));
    // The offset starts again after eight openings, so nine leave it at 1. That is why the ninth
    // kind equals the first.
    EXPECT_EQ(Var::GetInt(Var::case_shop_reward_offset), 1);
}

TEST_F(SuitcaseRoomsTest, ThePrizeFollowsTheOpeningOrderNotTheContainerTapped) {
    const std::vector<UISuitcase*> cases = Open<UIChestRoom>(UI::ChestRoom);
    ASSERT_EQ(cases.size(), 3u);
    UIChestRoom& room = Panel<UIChestRoom>(UI::ChestRoom);
    // Set after the room is open, so the test does not depend on which order was drawn.
    room._patternIndex = 5;  // [3, 2, 1]: the best prize first
    const WeaponType best = room._bestReward;
    ASSERT_NE(int(best), 0);
    int opened = 0;
    auto counting = UIChestRoom::OnCaseOpened.Subscribe([&] { ++opened; });
    cases[2]->OnOpen();  // the free one, on the right
    EXPECT_EQ(cases[2]->paidKind, "gun");
    EXPECT_TRUE(GameResources::Instance()->unlocks.IsUnlocked(best));
    EXPECT_EQ(Var::GetInt(Var::selected_weapon), int(best));
    // Taken after the gun was granted, so the sum checked below contains only the two later
    // prizes.
    const int money = Var::GetMoney();
    cases[2]->OnOpen();  // an open one gives nothing more
    cases[0]->OnOpen();  // no advert is ready in the tests: nothing
    EXPECT_FALSE(cases[0]->IsOpen());
    // Skips the advert and goes straight to the payout. As the second opening it gets the middle
    // prize, 100 to 300; the third gets the lowest, 50 to 150, wherever the containers stand.
    room.OnReward(*cases[0]);  // as an advert's success does
    EXPECT_EQ(cases[0]->paidKind, "money");
    EXPECT_GE(cases[0]->paidAmount, 100);
    EXPECT_LE(cases[0]->paidAmount, 300);
    room.OnReward(*cases[1]);
    EXPECT_GE(cases[1]->paidAmount, 50);
    EXPECT_LE(cases[1]->paidAmount, 150);
    EXPECT_EQ(Var::GetMoney(), money + cases[0]->paidAmount + cases[1]->paidAmount);
    // The second tap on the open container and the tap without an advert must not raise the event,
    // or the count would exceed 3.
    EXPECT_EQ(opened, 3);
    EXPECT_TRUE(room.noThanks->ActiveSelf());
}

TEST_F(SuitcaseRoomsTest, TheSecretShopPaysTheMissionsDiceAndPiecesOnOpening) {
    // Read before the shop opens, because the opening itself pays out; a later reading would
    // already include the payment.
    const int dice = Var::GetDice(), pieces = Var::GetPuzzles();
    Open<UISecretShop>(UI::SecretShop);
    EXPECT_EQ(Var::GetDice(), dice + Var::GetDiceRewardAmount());
    EXPECT_EQ(Var::GetPuzzles(), pieces + Var::GetPuzzleRewardAmount());
    UISecretShop& shop = Panel<UISecretShop>(UI::SecretShop);
    const int gems = Var::GetGems();
    // The middle container is opened first and still pays _rewards[0]: the index is the opening's
    // place in the order, not the container's.
    shop._suitcases[1]->OnOpen();
    EXPECT_EQ(Var::GetGems(), gems + shop._rewards[0]);
    EXPECT_EQ(shop._gemsObtained, shop._rewards[0]);
}

TEST_F(SuitcaseRoomsTest, TheFirstBonusVisitGivesKeysHammersDiceAndAShortRowIsDrawn) {
    std::vector<UISuitcase*> cases = Open<UIBonusShop>(UI::BonusShop);
    UIBonusShop& shop = Panel<UIBonusShop>(UI::BonusShop);
    ASSERT_EQ(cases.size(), 3u);
    const int keys = Var::GetKeys();
    // The containers are opened as 1, 0, 2, and the prizes keys, hammers, dice follow that
    // sequence, not the positions.
    cases[1]->OnOpen();
    shop.OnReward(*cases[0]);
    shop.OnReward(*cases[2]);
    EXPECT_EQ(cases[1]->paidKind, "keys");
    EXPECT_EQ(cases[0]->paidKind, "hammers");
    EXPECT_EQ(cases[2]->paidKind, "dice");
    EXPECT_EQ(Var::GetKeys(), keys + 1);
    EXPECT_EQ(Var::GetInt(Var::bonus_shop_visits), 1);
    shop.Hide();
    Step();
    // The second row is [0]: the order is drawn, here certainly the last one.
    testsupport::EditRemote([](VorlixKitGameConfig& r) { r.bonus_shop_chances = "0,0,0,0,0,100"; });
    // Clears the order left from the first visit, so the 5 expected below can only come from the
    // new opening.
    shop._patternIndex = 0;
    Open<UIBonusShop>(UI::BonusShop);
    EXPECT_EQ(shop._patternIndex, 5);
}

}  // namespace
