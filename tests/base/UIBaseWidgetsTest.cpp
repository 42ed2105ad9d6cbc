// The base screen's room widgets on the shipped screen template and the shipped Quenbolt room:
// the info block's state views and key contents, the title card's level bar and reward cards, and
// the bonus widget's one-way seen mark; the bonus texts and their stored key names.
#include <gtest/gtest.h>

#include <string>

#include "base/BaseFixture.h"
#include "base/UIBase.h"
#include "base/UIBaseBonus.h"
#include "base/UIBaseInfo.h"
#include "base/UIBaseRewardList.h"
#include "engine/core/Engine.h"
#include "engine/data/KeyValueStore.h"

namespace {

using basetest::BaseFixture;
using State = BaseRoomState;

// Checks the base screen's room widgets by changing the room's record, the player's balances or
// the screen's data, and then asking the widget to update. OneRoom must come first in each test,
// because it creates both the room and the screen that Widget searches. The widgets do not follow
// the record by themselves: a change shows only after Setup or UpdateData. No test advances
// frames, so every expected value must already hold when the call returns.
class UIBaseWidgetsTest : public BaseFixture {
protected:
    // The one-room tower of the Quenbolt room (items 0-2 currency, 3 the gun, 9 the outfit) with
    // `bonus` as its bonus row, and the shipped base screen beside it, left asleep.
    Room& OneRoom(const std::string& bonus = "[[0,100]]") {
        // The bonus row is the only part that varies between tests; one lock and a price of 3 are
        // enough, as the tests open the room and finish its items directly.
        Base& base = MakeBase([&](VorlixKitGameConfig& c) {
            c.room_config = "[8]";
            c.room_locks_counts = "[1]";
            c.room_build_prices = "[[3]]";
            c.room_bonus_config = bonus;
        });
        base.Enter();
        screen_ = engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/UI/Base"));
        EXPECT_NE(screen_, nullptr);
        return *base.rooms.at(0);
    }
    // The path starts below the screen's root, so the lookup depends on the shipped template's
    // object names; renaming an object there fails the test with the path printed.
    template <class T> T& Widget(std::string_view path) {
        engine::Transform* t = screen_->GetTransform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        T* c = t ? t->GetGameObject().GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    static bool Active(const engine::Ref<engine::GameObject>& o) { return o && o->ActiveSelf(); }
    // A missing group gives -1, which matches neither 0 nor 1, so it cannot pass for a hidden
    // view.
    static float Alpha(const engine::Ref<engine::CanvasGroup>& g) { return g ? g->alpha : -1; }
    // Writes only the record, leaving the lock objects alone. A selectedItem of -1 means that no
    // item is chosen, which the info block shows as OPEN_PRE_ITEM.
    static void Open(Room& room) {
        room.GetData().opened = true;
        room.GetData().selectedItem = -1;
    }

    engine::GameObject* screen_ = nullptr;
};

TEST_F(UIBaseWidgetsTest, TheInfoBlockShowsOneViewPerRoomState) {
    Room& room = OneRoom();
    UIBase& owner = *screen_->GetComponent<UIBase>();
    UIBaseInfo& info = Widget<UIBaseInfo>("Main/Info");
    // The block reads keysUsed and itemUnlocked through its owner, so the owner has to be set
    // before Setup.
    info.owner = &owner;
    // No keys and exactly 5 hammers: the first picks the closed view's key contents, the second is
    // needed for the choose-a-spot hint.
    Var::AddKeys(-Var::GetKeys());
    Var::AddHammers(5 - Var::GetHammers());

    info.Setup(&room, false);
    EXPECT_EQ(info.lastState, State::CLOSED);
    EXPECT_EQ(Alpha(info.stateClosed), 1);
    EXPECT_EQ(Alpha(info.stateOpenPreItem), 0);
    EXPECT_EQ(Alpha(info.stateOpenPostItem), 0);
    EXPECT_TRUE(Active(info.stateClosed_viewEnoughKeys)) << "a first-time player with no keys";
    EXPECT_TRUE(Active(info.tapToUnlock));
    EXPECT_FALSE(Active(info.openAllLocks));
    EXPECT_EQ(info.stateClosed_viewKeyPrice->text, "0");
    // Still no keys, but with keysUsed set the same balance now selects the not-enough view and
    // offers to open all locks.
    owner.data.keysUsed = true;
    info.UpdateData(false);
    EXPECT_TRUE(Active(info.stateClosed_viewNotEnoughKeys)) << "keys used before, none left";
    EXPECT_FALSE(Active(info.stateClosed_viewEnoughKeys));
    EXPECT_TRUE(Active(info.openAllLocks));
    Var::AddKeys(2);
    info.UpdateData(false);
    EXPECT_TRUE(Active(info.stateClosed_viewEnoughKeys));
    EXPECT_EQ(info.stateClosed_viewKeyPrice->text, "2");

    Open(room);
    // Selecting item 0 in an open room is what turns the state into OPEN_POST_ITEM; the item need
    // not be built.
    room.GetData().selectedItem = 0;
    info.UpdateData(false);
    EXPECT_EQ(info.lastState, State::OPEN_POST_ITEM);
    EXPECT_EQ(Alpha(info.stateOpenPostItem), 1);
    EXPECT_EQ(Alpha(info.stateClosed), 0);
    EXPECT_FALSE(info.stateClosed->blocksRaycasts) << "a hidden view takes no taps";

    room.GetData().selectedItem = -1;
    info.UpdateData(false);
    EXPECT_EQ(info.lastState, State::OPEN_PRE_ITEM);
    EXPECT_EQ(Alpha(info.stateOpenPreItem), 1);
    EXPECT_EQ(Alpha(info.stateOpenPostItem), 0);
    EXPECT_TRUE(Active(info.chooseASpot)) << "no item built yet and hammers in hand";
    // Hammers are unchanged, so the hint goes away because of this flag alone.
    owner.data.itemUnlocked = true;
    info.UpdateData(false);
    EXPECT_FALSE(Active(info.chooseASpot));

    // Completing the room keeps the shared view as it stands: no fade from 0, no growth from a line.
    room.BuildAllItems();
    // OPEN_PRE_ITEM and COMPLETED share one view. Even with animation asked for, its alpha and
    // height must be 1 right away, or the view would flicker on completion.
    info.UpdateData(true);
    EXPECT_EQ(info.lastState, State::COMPLETED);
    EXPECT_EQ(Alpha(info.stateOpenPreItem), 1);
    EXPECT_FLOAT_EQ(info.stateOpenPreItem->GetTransform().LocalScale().y, 1);

    info.Hide(false);
    EXPECT_EQ(info.lastState, State::NONE);
    EXPECT_EQ(Alpha(info.stateOpenPreItem), 0);
}

TEST_F(UIBaseWidgetsTest, TheTitleCardCountsTheLevelAndDropsItsCardsOnCompletion) {
    Room& room = OneRoom();
    UIBaseRewardList& list = Widget<UIBaseRewardList>("Main/RewardList");
    list.Setup(&room, false);
    EXPECT_EQ(list.Show(false, 0), 0);
    EXPECT_FALSE(list.roomTitleAndProgress->GetGameObject().ActiveSelf()) << "a closed room has no title card";
    EXPECT_FALSE(list.rewards->GetGameObject().ActiveSelf());
    // The title is filled in even while its card is hidden.
    EXPECT_EQ(list.roomTitle->text, "ROOM 1");

    Open(room);
    list.UpdateData(false);
    EXPECT_TRUE(list.roomTitleAndProgress->GetGameObject().ActiveSelf());
    EXPECT_TRUE(list.rewards->GetGameObject().ActiveSelf()) << "cards once the room opens";
    EXPECT_EQ(list.roomLevel->text, "0");
    EXPECT_FLOAT_EQ(list.roomProgressBar->fillAmount, 0);
    EXPECT_FLOAT_EQ(list.roomLevelStar->GetTransform().LocalScale().x, 0) << "no star at level 0";
    // Eight of the ten items pay currency; the gun and the outfit have reward cards of their own.
    EXPECT_EQ(list.currentCommonRewardsData.size(), 8u);

    // A claimed gun, an unclaimed outfit and three built currency items of the eight: 4 of 10.
    for (int i : {0, 1, 2, 3}) room.items[std::size_t(i)]->FinishBuilding();
    list.UpdateData(false);
    EXPECT_EQ(list.roomLevel->text, "4");
    EXPECT_FLOAT_EQ(list.roomProgressBar->fillAmount, 0.4f);
    EXPECT_FLOAT_EQ(list.roomLevelStar->GetTransform().LocalScale().x, 1);
    EXPECT_TRUE(list.rewardGun->claimed);
    EXPECT_TRUE(list.rewardGun->claimedOverlay->GetGameObject().ActiveSelf());
    EXPECT_FALSE(list.rewardOutfit->claimed);
    ASSERT_EQ(list.levelSteps.size(), 10u);
    // Steps count from zero, so level 4 fills steps 0 to 3 and leaves step 4 empty.
    EXPECT_FLOAT_EQ(list.levelSteps[3]->fill->fillAmount, 1);
    EXPECT_FLOAT_EQ(list.levelSteps[4]->fill->fillAmount, 0);
    // The gun's icon stands on step 8 although the gun is item 3 and already built: icons mark
    // levels, not item positions.
    EXPECT_TRUE(list.levelSteps[8]->gunUnlockIcon->ActiveSelf());
    EXPECT_TRUE(list.levelSteps[9]->outfitUnlockIcon->ActiveSelf());
    EXPECT_FALSE(list.levelSteps[9]->gunUnlockIcon->ActiveSelf());

    room.BuildAllItems();
    list.UpdateData(true);
    EXPECT_FALSE(list.rewards->GetGameObject().ActiveSelf()) << "a completed room's cards vanish at once";
    EXPECT_EQ(list.roomLevel->text, "10");
    EXPECT_TRUE(list.roomTitleAndProgress->GetGameObject().ActiveSelf());

    // After Detach the widget has no room to read, and an update must leave the last texts in
    // place.
    list.Detach();
    list.UpdateData(false);  // no room: nothing changes
    EXPECT_EQ(list.roomLevel->text, "10");
}

TEST_F(UIBaseWidgetsTest, TheBonusIsSeenOnlyOnceTheRoomIsComplete) {
    Room& room = OneRoom();
    UIBaseBonus& bonus = Widget<UIBaseBonus>("Main/Bonus");
    engine::KeyValueStore& store = engine::Engine::Store();
    Open(room);
    bonus.Setup(&room);
    EXPECT_TRUE(bonus.viewBonusCash->ActiveSelf());
    EXPECT_FALSE(bonus.shorterTimersReward->ActiveSelf());
    EXPECT_EQ(bonus.bonusCashValue->text, "+100");
    EXPECT_TRUE(Active(bonus.bonusNotReached));
    EXPECT_TRUE(Active(bonus.bonusNotSeen));
    EXPECT_FALSE(bonus.yoyoEffect->playing);

    // The button toggles the panel, so the second press below closes it.
    bonus.OnOpenButton();
    EXPECT_TRUE(bonus.visible);
    EXPECT_FALSE(store.HasKey("quenbolt_BONUS_SEEN")) << "an incomplete room's bonus is not marked seen";
    bonus.OnOpenButton();
    EXPECT_FALSE(bonus.visible);

    room.BuildAllItems();
    bonus.UpdateData(&room);
    EXPECT_TRUE(Active(bonus.bonusReached));
    EXPECT_FALSE(Active(bonus.bonusNotReached));
    EXPECT_TRUE(bonus.yoyoEffect->playing) << "a completed room's unseen bonus calls for a look";
    // Opening the completed room's bonus stores the mark and stops the effect in the same call,
    // without waiting for an update.
    bonus.OnOpenButton();
    EXPECT_EQ(store.GetInt("quenbolt_BONUS_SEEN"), 1);
    EXPECT_FALSE(bonus.yoyoEffect->playing);
    bonus.Hide(false);
    // Updating after a hide shows that the stored mark, and not the open panel, keeps the bonus
    // seen.
    bonus.UpdateData(&room);
    EXPECT_FALSE(Active(bonus.bonusNotSeen)) << "seen for good";
    EXPECT_FALSE(bonus.yoyoEffect->playing);
}

TEST_F(UIBaseWidgetsTest, BonusTextsAndSeenKeys) {
    // Type 6 selects the shorter-timers view where type 0 gave cash. Its value is in minutes: 1500
    // is 1440 for one day plus 60 for one hour.
    Room& room = OneRoom("[[6,1500]]");
    UIBaseBonus& bonus = Widget<UIBaseBonus>("Main/Bonus");
    bonus.Setup(&room);
    EXPECT_TRUE(bonus.shorterTimersReward->ActiveSelf());
    EXPECT_FALSE(bonus.viewBonusCash->ActiveSelf());
    EXPECT_EQ(bonus.timer->text, "-1D 1H") << "whole days are counted";
    // Parts that are zero are left out: 120 gives "-2H" with no minutes, and 45 gives "-45M" with
    // no hours.
    const struct {
        int minutes;
        const char* text;
    } spans[] = {{90, "-1H 30M"}, {120, "-2H"}, {1500, "-1D 1H"}, {60, "-1H"}, {45, "-45M"}};
    for (const auto& s : spans) EXPECT_EQ(UIBaseBonus::GetTimeSpanString(s.minutes), s.text) << s.minutes;
    // Keys are the room type's name in lower case, with no separator between its words, plus the
    // suffix. They are stored names, so another spelling would make bonuses already seen count as
    // unseen.
    EXPECT_EQ(UIBaseBonus::SeenKey(Base::RoomType::GTA), "gta_BONUS_SEEN");
    EXPECT_EQ(UIBaseBonus::SeenKey(Base::RoomType::RickAndMorty), "rickandmorty_BONUS_SEEN");
    EXPECT_EQ(UIBaseBonus::SeenKey(Base::RoomType::Quenbolt), "quenbolt_BONUS_SEEN");
}

}  // namespace
