// The gun shop in the shipped game scene: which categories its cards offer visit after visit, the
// SUPER order's requirement prefix, prices, the cards when everything is owned, and a purchase.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "meta/shops/ShopLists.h"
#include "meta/shops/UIShop.h"
#include "support/GameSceneFixture.h"
#include "support/RemoteEdit.h"

namespace {

using Cat = WeaponCategory;
using Option = UIShopitem::SecondaryOption;

// Tests drive the real panel of the loaded scene. The visit count, purchase counts and countdowns
// live in Var, so a test writes them before Show() and reads back afterwards what the opening made
// of them.
class GunShopTest : public testsupport::GameSceneFixture {
protected:
    UIShop& Shop() { return Panel<UIShop>(UI::Shop); }
    // One visit: the shop opens, then is left.
    Cat Visit() {
        // The slot is read while the shop is still open. Hide() and the second Step() end the
        // visit, so the next call is a fresh opening with its own count and countdown step.
        UIShop& shop = Shop();
        shop.Show();
        Step();
        const Cat slot = shop._smgSlot;
        shop.Hide();
        Step();
        return slot;
    }
    // Takes the whole category out of the shop's stock. The map's at() throws for a category the
    // catalogue lacks, so a wrong category fails the test instead of silently unlocking nothing.
    static void UnlockCategory(Cat cat) {
        GameResources* catalogue = GameResources::Instance();
        for (WeaponType gun : catalogue->weaponsCategoryMap.at(cat)) catalogue->unlocks.UnlockGun(gun, false);
    }
};

// SUPER shown on visit 2 is held back on 3 and 4, so it returns on 5 and again on 8. Automatic
// shown on 4 returns on 7 by the same rule, and SMG fills the visits left: 1, 3, 6 and 9.
TEST_F(GunShopTest, DefaultVisitsOfferSuperFromTheSecondAndAutomaticFromTheFourthEachBlockedForTwo) {
    std::vector<Cat> seen;
    for (int i = 0; i < 9; ++i) seen.push_back(Visit());
    const std::vector<Cat> expected{Cat::SMG, Cat::SUPER, Cat::SMG, Cat::Automatic, Cat::SUPER,
                                    Cat::SMG, Cat::Automatic, Cat::SUPER, Cat::SMG};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Var::GetInt(Var::gun_shop_visited), 9);
}

TEST_F(GunShopTest, BothDueOddVisitOffersAutomaticEvenSuperAndEqualCountdownsHoldSuperBack) {
    struct Case {
        int visited, superCd, autoCd;
        Cat slot;
        int superAfter;
    };
    // visited is the count before this opening.
    for (const Case c : {Case{4, 0, -1, Cat::Automatic, 2}, Case{5, 0, -1, Cat::SUPER, 2},
                         Case{5, 0, 0, Cat::Automatic, 0}}) {
        // The opening adds one to the stored count: 4 makes it the fifth visit, odd, so Automatic;
        // 5 makes it the sixth, even, so SUPER. In the third row both countdowns are 0, and
        // Automatic wins although the visit is even.
        Var::SetInt(Var::gun_shop_visited, c.visited);
        Var::SetInt(Var::gun_shop_super_cooldown, c.superCd);
        Var::SetInt(Var::gun_shop_automatic_cooldown, c.autoCd);
        EXPECT_EQ(Visit(), c.slot) << "visited " << c.visited << " countdowns " << c.superCd << "," << c.autoCd;
        // In the first row SUPER's countdown ends at 2 although Automatic took the slot; in the
        // equal row it stays at 0.
        EXPECT_EQ(Var::GetInt(Var::gun_shop_super_cooldown), c.superAfter) << "visited " << c.visited;
    }
}

// Countdowns of 2 and 1 would normally leave the slot to SMG. With no SMG to fall back on the
// parity decides alone: a stored 5 makes the sixth visit, even, so SUPER.
TEST_F(GunShopTest, WithNoSmgLeftTheCountdownsNoLongerBlock) {
    UnlockCategory(Cat::SMG);
    Var::SetInt(Var::gun_shop_visited, 5);
    Var::SetInt(Var::gun_shop_super_cooldown, 2);
    Var::SetInt(Var::gun_shop_automatic_cooldown, 1);
    EXPECT_EQ(Visit(), Cat::SUPER);
    EXPECT_TRUE(Shop()._specialSpot == 1);
}

TEST_F(GunShopTest, SuperOrderIsLimitedByItsRequirementsAndRotates) {
    UIShop& shop = Shop();
    // Clearing _ignore before each pick keeps earlier picks from being shut out, so only the
    // requirements, ownership and the rotation shape the result. Six picks must cover the whole
    // candidate set, at most four guns here; a draw that did not rotate could miss one.
    auto picks = [&] {
        std::set<int> got;
        for (int i = 0; i < 6; ++i) {
            shop._ignore.clear();
            got.insert(int(shop.GetRandomWeapon(Cat::SUPER)));
        }
        return got;
    };
    EXPECT_EQ(picks(), (std::set<int>{301, 302, 303}));
    // One SUPER purchase lengthens the allowed prefix by 304. Setting the count back to 0 further
    // down shortens it again, so the last set lacks both 304 and the owned 302.
    Var::SetInt(Var::super_purchases, 1);
    EXPECT_EQ(picks(), (std::set<int>{301, 302, 303, 304}));
    // An owned gun of the prefix is passed over.
    GameResources::Instance()->unlocks.UnlockGun(WeaponType(302), false);
    Var::SetInt(Var::super_purchases, 0);
    EXPECT_EQ(picks(), (std::set<int>{301, 303}));
}

TEST_F(GunShopTest, PricesClampToTheLastAndBadListsAreReadTolerantly) {
    // The purchase count is the index into the category's price list. 100 lies far past the end
    // and gives the last price, while 1 for the SMGs gives the second.
    Var::SetInt(Var::pistol_purchases, 100);
    EXPECT_EQ(UIShopitem::GetValue(Cat::Pistols), 3500);
    Var::SetInt(Var::smgs_purchases, 1);
    EXPECT_EQ(UIShopitem::GetValue(Cat::SMG), 1000);
    EXPECT_EQ(UIShopitem::GetValue(Cat::ULTIMATE), 0);
    struct Case {
        const char* text;
        int index, value;
    };
    // Bad pieces are dropped before indexing: "250,,x,500," leaves 250 and 500, so index 1 is 500.
    // Index -3 is raised to the first entry, index 5 lowered to the last, and spaces around a
    // number do not matter.
    for (const Case c : {Case{"250,,x,500,", 1, 500}, Case{"7", -3, 7}, Case{" 1 , 2 ", 5, 2}})
        EXPECT_EQ(UIShopitem::GetValue(c.text, c.index), c.value) << c.text;
    // No valid piece: the built-in list, logged once.
    testsupport::EditRemote([](VorlixKitGameConfig& r) { r.weapon_prices_pistols = "a,,b"; });
    // With the count back at 0 the expected 250 is the first price of the built-in list; the 100
    // set above would have asked for the last.
    Var::SetInt(Var::pistol_purchases, 0);
    EXPECT_EQ(UIShopitem::GetValue(Cat::Pistols), 250);
    EXPECT_EQ(ShopLists::Read("", "k", {9}), std::vector<int>{9});
}

TEST_F(GunShopTest, WithEverythingOwnedTheCardsOfferGemsHammersAndCash) {
    // These four categories must all be used up, since a gun still locked could take a card that
    // is meant to fall back to currency.
    for (Cat c : {Cat::Pistols, Cat::SMG, Cat::SUPER, Cat::Automatic}) UnlockCategory(c);
    Shop().Show();
    Step();
    const auto& cards = Shop().cards;
    ASSERT_EQ(cards.size(), 3u);
    const std::vector<Option> options{cards[0]->_option, cards[1]->_option, cards[2]->_option};
    EXPECT_EQ(options, (std::vector<Option>{Option::Gems, Option::Hammers, Option::Cash}));
    // A type of 0 marks a card that sells no gun. The gem and hammer amounts may each be either of
    // two values, so both are accepted, and the cash card has only a lower bound.
    for (const auto& card : cards) EXPECT_EQ(int(card->_type), 0);
    EXPECT_TRUE(cards[0]->_amount == 5 || cards[0]->_amount == 10) << cards[0]->_amount;
    EXPECT_TRUE(cards[1]->_amount == 3 || cards[1]->_amount == 2) << cards[1]->_amount;
    EXPECT_GE(cards[2]->_amount, 250);
}

TEST_F(GunShopTest, ThirdCardOnlyWhenEnabled) {
    testsupport::EditRemote([](VorlixKitGameConfig& r) { r.shop_third_item_enabled = 0; });
    Shop().Show();
    Step();
    EXPECT_EQ(Shop().cards.size(), 2u);
}

TEST_F(GunShopTest, BuyingWithMoneyUnlocksSelectsAndCountsAShortfallChangesNothing) {
    Shop().Show();
    Step();
    // The same card is used for the refused and the accepted click, so a refusal must leave it
    // usable.
    UIShopitem& pistol = *Shop().cards.at(0);
    const WeaponType gun = pistol._type;
    ASSERT_NE(int(gun), 0);
    ASSERT_TRUE(pistol._forCash);
    // Adding the difference sets the balance to exactly 100 whatever the scene started with. The
    // pistol costs 250, so this click falls short.
    Var::AddMoney(100 - Var::GetMoney());
    pistol.OnClick();
    EXPECT_FALSE(GameResources::Instance()->unlocks.IsUnlocked(gun));
    EXPECT_EQ(Var::GetMoney(), 100);
    EXPECT_TRUE(pistol.notEnough->ActiveSelf());

    // The balance is now 400, and 400 - 250 leaves the 150 expected below.
    Var::AddMoney(300);
    pistol.OnClick();
    EXPECT_TRUE(GameResources::Instance()->unlocks.IsUnlocked(gun));
    EXPECT_EQ(Var::GetInt(Var::selected_weapon), int(gun));
    EXPECT_EQ(Var::GetMoney(), 150);
    EXPECT_EQ(Var::GetInt(Var::pistol_purchases), 1);
    EXPECT_TRUE(pistol.done->ActiveSelf());
    EXPECT_FALSE(pistol.btn->GetGameObject().ActiveSelf());
    pistol.OnClick();  // a taken card takes nothing more
    EXPECT_EQ(Var::GetMoney(), 150);
}

}  // namespace
