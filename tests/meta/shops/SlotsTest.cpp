// The skin slot machine in the shipped game scene: spin prices, the free first spin, the prize
// rules (the gun in hand on the second spin, no two in a row on one gun, currency once every skin
// is won), the prize granted and stored before the reel moves and shown where the reel stops, a
// refused spin, its stored record and its remote currency list.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "combat/core/WeaponSkin.h"
#include "combat/core/Weapons.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/KeyValueStore.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "meta/shops/UISlots.h"
#include "support/GameSceneFixture.h"
#include "support/RemoteEdit.h"

namespace {

using Reward = UISlotsItem::SlotsRewardType;
using Currency = UISlotsItem::SlotRewardCurrencyType;

// Tests look at a spin from two sides: the live panel and collection, and the text in the
// key-value store. The store helpers parse what was really written, so a prize held only in memory
// does not pass.
class SlotsTest : public testsupport::GameSceneFixture {
protected:
    UISlots& Slots() { return Panel<UISlots>(UI::Slots); }
    static Unlocks& Collection() { return GameResources::Instance()->unlocks; }
    // A gun without a skin set counts as 0, which makes the loop in OwnAllSkins do nothing for it.
    static int SkinCount(WeaponType gun) {
        const auto set = Weapons::GetSkin(*GameResources::Instance()->weaponsMap.at(gun));
        return set ? int(set->skins.size()) : 0;
    }
    static void OwnAllSkins(WeaponType gun) {
        // Starts at 1 because skin 0 is not something to win: prizes carry a skin id of at least
        // 1. A set of four skins therefore has 1, 2 and 3 unlocked.
        for (int k = 1; k < SkinCount(gun); ++k) Collection().UnlockSkin(gun, k, false);
    }
    static void OwnEverySkin() {
        for (WeaponType gun : Collection().guns) OwnAllSkins(gun);
    }
    // A spin, then the reel's whole run.
    void Spin(bool free) {
        // Calls the button's handler directly, so the button need not be visible; the caller picks
        // the free or the paid path.
        Slots().OnSpinButton(free);
        // Must outlast the reel's run. CentreCard() and the next spin rely on the reel standing
        // still.
        Seconds(5);
    }
    // The card that rests in the reel's window.
    UISlotsItem* CentreCard() {
        // The window is at local height 0, and a tolerance of 1 absorbs rounding in the stop
        // position. Empty references are skipped, and the result is null when no card rests there,
        // as while the reel is between cards.
        for (const auto& card : Slots().items)
            if (card && std::abs(card->GetTransform().LocalPosition().y) < 1) return card.Get();
        return nullptr;
    }
    static std::string Stored(std::string_view key) { return engine::Engine::Store().GetString(key); }
    // The stored map is two parallel arrays: the position of the gun in m_keys is the position of
    // its skin list in m_values. A gun with no entry gives an empty list.
    static std::vector<int> StoredSkins(WeaponType gun) {
        const engine::Json skins = engine::Json::parse(Stored(Var::unlocks))["skins"];
        for (std::size_t i = 0; i < skins["m_keys"].size(); ++i)
            if (skins["m_keys"][i].get<int>() == int(gun)) return skins["m_values"][i]["list"].get<std::vector<int>>();
        return {};
    }
};

TEST_F(SlotsTest, TheFirstSpinIsFreeThenPaidSpinsOfOneVisitCost10Then20Then30) {
    Var::SetGems(100);
    Slots().Show();
    Step();
    EXPECT_TRUE(Slots().freeSpinButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Slots().spinButton->GetGameObject().ActiveSelf());
    Spin(true);
    EXPECT_EQ(Var::GetGems(), 100);
    EXPECT_TRUE(Slots().spinButton->GetGameObject().ActiveSelf()) << "another spin is offered, for gems";
    EXPECT_EQ(Slots().priceLabel->text, "10");
    std::vector<int> gems;
    // The price grows by 10 with each paid spin of the visit: 100 - 10 = 90, 90 - 20 = 70, 70 - 30
    // = 40. The free spin does not raise it but does count in spinCount, which reaches 4.
    for (int i = 0; i < 3; ++i) {
        Spin(false);
        gems.push_back(Var::GetGems());
    }
    EXPECT_EQ(gems, (std::vector<int>{90, 70, 40}));
    EXPECT_EQ(Slots().data.spinCount, 4);

    // Too few gems for the fourth paid spin (40): the warning again, nothing spent, nothing spun.
    Var::SetGems(39);
    Slots().OnSpinButton(false);
    EXPECT_EQ(Var::GetGems(), 39);
    EXPECT_TRUE(Slots().notEnoughGems->ActiveSelf());
    EXPECT_EQ(Slots().data.spinCount, 4);

    // The next visit starts again at the base price.
    Slots().Hide();
    Step();
    Slots().Show();
    Step();
    EXPECT_EQ(Slots().priceLabel->text, "10");
    // Only the price goes back on a new visit; the free spin stays used up.
    EXPECT_FALSE(Slots().freeSpinButton->GetGameObject().ActiveSelf());
}

TEST_F(SlotsTest, TheSecondSpinOfALifeWinsASkinOfTheGunInHandOtherSpinsAnotherGun) {
    // The gun in hand has to be owned and selected, because the second spin takes its prize from
    // that gun.
    Collection().UnlockGun(WeaponType::Uzi, false);
    Var::SetInt(Var::selected_weapon, int(WeaponType::Uzi));
    Slots().Show();
    Step();
    for (int spinsBefore : {0, 1, 2}) {
        // Each pass starts from the same state: no skin won, and no last gun that the rule against
        // repeats could exclude. Only spinCount differs, so it alone explains a different prize.
        Collection().skins.Clear();
        Slots().data.spinCount = spinsBefore;
        Slots().data.lastWeaponType = WeaponType(0);
        // Asks for the prize without spinning, so no gems are spent and the reel stays still.
        const auto prize = Slots().GetFinalReward();
        ASSERT_TRUE(prize) << spinsBefore;
        ASSERT_EQ(prize->type, Reward::SKIN);
        // The comparison works both ways: with one spin before, the prize must be for the Uzi, and
        // with none or two it must not be.
        EXPECT_EQ(prize->skinData.type == WeaponType::Uzi, spinsBefore == 1) << "spins before: " << spinsBefore;
        EXPECT_GE(prize->skinData.skinid, 1);
    }
}

TEST_F(SlotsTest, NoTwoSkinPicksInARowOnOneGunWhileAnotherHasALockedSkin) {
    Collection().UnlockGun(WeaponType::Glock, false);
    Slots().Show();
    Step();
    // Plays the part of an earlier win on the Pistol, which the next pick has to avoid.
    Slots().data.lastWeaponType = WeaponType::Pistol;
    std::set<WeaponType> got;
    // Forty draws make a forbidden Pistol very likely to show up if the rule fails, and give the
    // Glock ample chance to appear.
    for (int i = 0; i < 40; ++i) got.insert(Slots().GetRandomLockedSkin(false).type);
    EXPECT_FALSE(got.contains(WeaponType::Pistol));
    EXPECT_TRUE(got.contains(WeaponType::Glock));
    // With nothing else to win, the same gun again.
    OwnAllSkins(WeaponType::Glock);
    for (WeaponType gun : Collection().guns)
        if (gun != WeaponType::Pistol) OwnAllSkins(gun);
    // The rule against repeats gives way when it would leave no candidate: a skin of the last gun
    // is better than none.
    EXPECT_EQ(Slots().GetRandomLockedSkin(false).type, WeaponType::Pistol);
}

TEST_F(SlotsTest, WithEverySkinWonTheReelHoldsNineCurrencyCardsAndASpinPaysOne) {
    // Has to come before Show(), so that the reel is filled when no skin is left to offer.
    OwnEverySkin();
    Slots().Show();
    Step();
    ASSERT_EQ(Slots().items.size(), 9u);
    // A set of type and value pairs drops duplicates, so nine entries from nine cards prove that
    // no prize appears twice.
    std::set<std::pair<int, int>> faces;
    for (const auto& card : Slots().items) {
        ASSERT_EQ(card->GetReward()->type, Reward::CURRENCY);
        faces.insert({int(card->GetReward()->currencyType), card->GetReward()->value});
    }
    EXPECT_EQ(faces.size(), 9u) << "each default prize once";
    // The prize may be any of the three currencies. Comparing their sum catches the payout without
    // knowing which one grew, and the free spin keeps the price out of it.
    const int before = Var::GetMoney() + Var::GetHammers() + Var::GetDice();
    const std::string skinsBefore = engine::Json::parse(Stored(Var::unlocks))["skins"].dump();
    Spin(true);
    const auto& prize = CentreCard()->GetReward();
    EXPECT_EQ(prize->type, Reward::CURRENCY);
    EXPECT_EQ(Var::GetMoney() + Var::GetHammers() + Var::GetDice(), before + prize->value);
    EXPECT_EQ(engine::Json::parse(Stored(Var::unlocks))["skins"].dump(), skinsBefore);
}

TEST_F(SlotsTest, ThePrizeIsStoredBeforeTheReelMovesAndStopsInTheWindow) {
    Slots().Show();
    Seconds(1);
    // Uses the handler and not Spin(), whose five seconds would hide whether the prize was saved
    // before or after the reel's run.
    Slots().OnSpinButton(true);
    // Nothing stepped yet: the skin, its selection and the record are already in the store.
    const engine::Json record = engine::Json::parse(Stored(UISlots::KEY_SLOTS_DATA));
    EXPECT_EQ(record["spinCount"], 1);
    const WeaponType gun = WeaponType(record["lastWeaponType"].get<int>());
    ASSERT_NE(int(gun), 0);
    const std::vector<int> stored = StoredSkins(gun);
    // The scene starts with no skins won, so the list holds exactly the one just granted. It is
    // also put on the gun, hence the same id as the selection.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(Collection().GetSelectedSkin(gun), stored[0]);
    EXPECT_TRUE(Slots().inputBlocker->ActiveSelf()) << "touches wait for the reel";
    const float start = Slots().yOffset;
    // Two seconds land in the middle of the run and three more pass its end, so both the movement
    // and the release of the input are seen.
    Seconds(2);
    EXPECT_NE(Slots().yOffset, start);
    Seconds(3);
    EXPECT_FALSE(Slots().inputBlocker->ActiveSelf());
    UISlotsItem* shown = CentreCard();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsFinal());
    // The card in the window must match the stored skin, or the player would be shown something
    // other than what was granted.
    EXPECT_EQ(shown->skinData, (UnlockSkinData{gun, stored[0]}));
}

TEST_F(SlotsTest, ASpinWithNoPrizeIsRefusedAndKeepsTheGems) {
    // Every skin won and no currency prize to give: nothing to win.
    OwnEverySkin();
    Var::SetGems(100);
    Slots().Show();
    Step();
    Slots().config.currencyRewards.clear();
    // Two earlier spins put the free first spin and the special second one out of the way. 100
    // gems cover the base price of 10, so a lack of gems cannot be the reason for the refusal.
    Slots().data.spinCount = 2;
    // The whole stored text is kept for comparison, so a stray entry for any gun would be noticed.
    const std::string unlocks = Stored(Var::unlocks);
    const int money = Var::GetMoney();
    Slots().OnSpinButton(false);
    Seconds(1);
    EXPECT_EQ(Var::GetGems(), 100);
    EXPECT_EQ(Var::GetMoney(), money);
    EXPECT_EQ(Slots().data.spinCount, 2);
    EXPECT_EQ(Stored(Var::unlocks), unlocks) << "no gun 0 and no skin -1 is written";
    EXPECT_TRUE(Slots().iAmDoneLabel->GetGameObject().ActiveSelf()) << "the way out is offered";
}

TEST_F(SlotsTest, EveryWayOutGivesTheMusicBack) {
    testsupport::EditRemote([](VorlixKitGameConfig& r) { r.muffle_music_enabled = 1; });
    // Reads the mixer's low-pass value: a low number dulls the music and a high one lets all of it
    // through.
    auto lowPass = [] {
        float v = 0;
        GameResources::Instance()->mixer->GetFloat("musicLopass", v);
        return v;
    };
    // All three ways use the same panel in turn, so each pass also shows that the music is muffled
    // again after an earlier restore.
    for (int way = 0; way < 3; ++way) {
        Slots().Show();
        // The value is given time to settle after opening, and again after leaving, before it is
        // read.
        Seconds(1.5f);
        ASSERT_LT(lowPass(), 2500) << "muffled while open";
        if (way == 0) Slots().OnExitButton();
        if (way == 1) Slots().OnNoThanksButton();
        if (way == 2) Slots().Hide();  // the back key and an empty reel
        Seconds(1.5f);
        EXPECT_GT(lowPass(), 20000) << "way " << way;
    }
}

TEST_F(SlotsTest, TheRecordKeepsItsKeysInOrderAndReadsEmptyAsZero) {
    engine::Engine::Store().SetString(UISlots::KEY_SLOTS_DATA, "");
    UISlots& slots = Slots();
    // Run again so that the panel takes its data from the store as it is now, not from what it
    // read when the scene loaded.
    slots.Initialize();
    EXPECT_EQ(slots.data.spinCount, 0);
    slots.data.spinCount = 3;
    slots.data.lastWeaponType = WeaponType::Glock;
    slots.SaveData();
    // The exact text is compared, so a renamed, reordered or omitted key fails. The gun is stored
    // as its number, 2 for Glock, and lastCategory is written even when it is 0.
    EXPECT_EQ(Stored(UISlots::KEY_SLOTS_DATA), R"({"spinCount":3,"lastWeaponType":2,"lastCategory":0})");
}

TEST_F(SlotsTest, CurrencyPrizesSkipBadRowsAndAListWithNoneIsTheBuiltInOneLoggedOnce) {
    using R = UISlots::SlotReward;
    // A row is the amount and then the currency number, the reverse of SlotReward's order. [100,0]
    // is 100 cash and [3,1] is 3 hammers; [5,9] names no currency and [1,2,3] has one number too
    // many, so both are dropped.
    EXPECT_EQ(UISlots::ReadCurrencyRewards("[[100,0],[5,9],[1,2,3],[3,1]]"),
              (std::vector<R>{{Currency::CASH, 100}, {Currency::HAMMERS, 3}}));
    int errors = 0;
    // Counts error lines only. The sink refers to the local counter, so it has to be removed
    // before the test returns.
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view) {
        errors += level == engine::LogLevel::Error;
    });
    // Reads the default setting through the same parser. No error at this point shows that the
    // nine prizes come from the text itself and not from the fallback.
    const std::vector<R> builtIn = UISlots::ReadCurrencyRewards(VorlixKitGameConfig{}.slots_currency_rewards);
    ASSERT_EQ(builtIn.size(), 9u);
    EXPECT_EQ(errors, 0);
    // Currencies 7 and -1 do not exist, so no row survives and the built-in list is returned. The
    // second identical call gives the same list without a second error.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(UISlots::ReadCurrencyRewards("[[5,7],[8,-1]]"), builtIn);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(UISlots::ReadCurrencyRewards("not a list"), builtIn);
    engine::Log::RemoveSink(sink);
}

}  // namespace
