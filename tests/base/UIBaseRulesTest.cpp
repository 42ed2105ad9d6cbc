// The base screen's rules: the first-visit gift, reachability, the build tap's spend, the remote
// clamps, cooldowns with the timer bonus, the badge, the record's key order and time spans.
#include <gtest/gtest.h>

#include "base/UIBase.h"
#include "engine/data/Fields.h"
#include "foundation/VorlixKitGameConfig.h"

namespace {

TEST(UIBaseRules, FirstVisitGift) {
    const UIBase::Gift none = UIBase::FirstVisitGift(0, 10);
    EXPECT_EQ(none.keys, 1);
    EXPECT_EQ(none.hammers, 10);
    const UIBase::Gift three = UIBase::FirstVisitGift(3, 10);
    EXPECT_EQ(three.keys, 0);
    EXPECT_EQ(three.hammers, 10);
    EXPECT_EQ(UIBase::FirstVisitGift(0, 5000).hammers, 1000);
    EXPECT_EQ(UIBase::FirstVisitGift(0, -3).hammers, 0);
}

TEST(UIBaseRules, ReachableFromShownLevel31OrWithAKeyOrAnOpenRoom) {
    EXPECT_FALSE(UIBase::IsBaseUnlockLevelReached(30, 30, false, 0));
    EXPECT_TRUE(UIBase::IsBaseUnlockLevelReached(31, 30, false, 0));
    EXPECT_TRUE(UIBase::IsBaseUnlockLevelReached(5, 30, false, 1));
    EXPECT_TRUE(UIBase::IsBaseUnlockLevelReached(5, 30, true, 0));
}

TEST(UIBaseRules, SpendTable) {
    struct Case {
        int price, progress, step, hammers;
        bool oneClick;
        int spent;
    } cases[] = {
        {5, 3, 4, 10, false, 2},   // the remainder is smaller than the step
        {5, 3, 4, 1, false, 1},    // fewer hammers than the step: all of them
        {5, 3, 4, 0, false, 0},    // none: the note, nothing spent
        {5, 0, 1, 10, false, 1},   // the default step
        {5, 1, 1, 10, true, 4},    // one-click: the whole remainder
        {5, 1, 1, 2, true, 2},     // one-click with too few: all he holds
        {5, 6, 1, 10, false, -1},  // past the price: nothing happens
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIBase::SpendAmount(c.price, c.progress, c.step, c.hammers, c.oneClick), c.spent)
            << c.price << " " << c.progress << " " << c.step << " " << c.hammers;
}

TEST(UIBaseRules, RemoteClampsAndCooldowns) {
    VorlixKitGameConfig remote;
    UIBase::Config c = UIBase::ReadConfig(remote);
    EXPECT_EQ(c.ad_reward_keys, 3);
    EXPECT_EQ(c.ad_reward_hammers, 5);
    EXPECT_EQ(c.cooldown_getkeys, 1800);
    EXPECT_EQ(c.gems_for_hammers_price, 100);
    EXPECT_EQ(c.gems_for_hammers_reward, 5);
    EXPECT_EQ(c.upgrade_use_hammers, 1);
    remote.base_cooldown_get_keys = 20000;
    remote.base_cooldown_get_hammers = -5;
    remote.base_button_use_hammers = 0;
    c = UIBase::ReadConfig(remote);
    EXPECT_EQ(c.cooldown_getkeys, 10080 * 60);
    EXPECT_EQ(c.cooldown_gethammers, 0);
    EXPECT_EQ(c.upgrade_use_hammers, 1);
    // Started 10 minutes ago for 30: 20 minutes left; a 60-minute bonus ends it at once.
    const long long now = 1'000'000;
    const int end = int(now - 600 + 1800);
    EXPECT_EQ(UIBase::TimeLeft(end, now, 0), 1200);
    EXPECT_LT(UIBase::TimeLeft(end, now, 3600), 0);
    EXPECT_LT(UIBase::TimeLeft(0, now, 0), 0) << "a record without a cooldown is available";
}

TEST(UIBaseRules, Badge) {
    UIBase::BadgeInput in;
    in.reachable = true;
    in.shownLevel = 11;
    in.hammers = 3;
    in.giftGiven = true;
    in.noRooms = false;
    in.unbuiltInOpenRoom = true;
    EXPECT_TRUE(UIBase::Badge(in));
    in.shownLevel = 10;
    EXPECT_FALSE(UIBase::Badge(in)) << "not at shown level 10";
    in.shownLevel = 11;
    in.reachable = false;
    EXPECT_FALSE(UIBase::Badge(in));
    in.reachable = true;
    in.hammers = 0;
    EXPECT_FALSE(UIBase::Badge(in)) << "nothing in hand, adverts cooling, gift given";
    in.adHammers = true;
    EXPECT_TRUE(UIBase::Badge(in));
    in.adHammers = false;
    in.hammers = 5;
    in.keys = 5;
    in.unbuiltInOpenRoom = false;
    in.closedRoom = false;
    EXPECT_FALSE(UIBase::Badge(in)) << "every room open and built";
    UIBase::BadgeInput fresh;  // no record yet, gift due
    fresh.reachable = true;
    fresh.shownLevel = 31;
    EXPECT_TRUE(UIBase::Badge(fresh));
}

TEST(UIBaseRules, RecordKeyOrderAndReloadAndTimeSpans) {
    EXPECT_EQ(engine::ToJsonText(UIBase::Data{}),
              "{\"cooldown_end_getkeys\":0,\"cooldown_end_gethammers\":0,\"keysUsed\":false,"
              "\"freeHammersGiven\":false,\"itemUnlocked\":false}");
    EXPECT_TRUE(UIBase::ShouldReload(false, true));
    EXPECT_FALSE(UIBase::ShouldReload(true, true)) << "unlocked before the visit";
    EXPECT_FALSE(UIBase::ShouldReload(false, false));
    EXPECT_EQ(UIBase::TimeSpanText(90), "1H 30M");
    EXPECT_EQ(UIBase::TimeSpanText(120), "2H");
    EXPECT_EQ(UIBase::TimeSpanText(1500), "1D 1H") << "whole days are counted";
}

}  // namespace
