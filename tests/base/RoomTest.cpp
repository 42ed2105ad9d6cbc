// Rooms and items on the shipped templates: keys spent lock by lock until the room opens, items
// built step by step against their prices and prerequisites, the rewards they pay, the room level.
#include <gtest/gtest.h>

#include <vector>

#include "base/BaseFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"
#include "foundation/VarRecords.h"

namespace {

using basetest::BaseFixture;
using B = Base;

// Drives the locks and items of a single-room tower by direct calls and compares the live objects
// with what was saved. OneRoom writes the config, enters the base and hands back the room, keeping
// the base in base_ for tests that listen to its events. StoredLocks and Stored read the saved
// record, so those checks cover persistence and not only the state in memory. Any record the base
// should start from has to be saved before OneRoom runs. Animations and delayed effects move on
// only with Step, so checks made before a Step see their starting values.
class RoomTest : public BaseFixture {
protected:
    // A one-room tower (the Quenbolt room) with `locks` locks and every item priced `price`.
    Room& OneRoom(int locks, int price, bool opened = false) {
        Base& base = MakeBase([&](VorlixKitGameConfig& c) {
            c.room_config = "[8]";
            c.room_locks_counts = "[" + std::to_string(locks) + "]";
            c.room_build_prices = "[[" + std::to_string(price) + "]]";
        });
        // The opened mark has to be in the record before Enter, since that is when the room takes
        // its state from it; a room entered this way has no lock controller.
        if (opened) {
            B::RoomData& record = base.GetRoomData(B::RoomType::Quenbolt);
            record.opened = true;
        }
        base.Enter();
        base_ = &base;
        return *base.rooms.at(0);
    }
    // Throws when no room has been saved yet, so a missing save fails the test instead of passing
    // as an empty list.
    std::vector<int> StoredLocks() const { return Stored().roomsData.at(0).locksOpened; }
    Base* base_ = nullptr;
};

TEST_F(RoomTest, AThreeLockRoomTakesOneKeyAndOneSaveALockAndOpensOnTheLast) {
    // Adding the difference sets the balance to exactly 5, whatever the fixture left there.
    Var::AddKeys(5 - Var::GetKeys());
    Room& room = OneRoom(3, 5);
    RoomLockController* gate = room.GetLockController();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->GetActiveLockPreset().forLockCount, 3);
    const std::vector<RoomLock*> locks = gate->ActiveLocks();
    ASSERT_EQ(locks.size(), 3u);
    for (const engine::Ref<RoomItem>& item : room.items) EXPECT_FALSE(item->GetGameObject().ActiveSelf()) << "items hide behind the gate";
    int unlocked = 0, opened = 0;
    engine::Subscription a = room.OnLockUnlocked.Subscribe([&] { ++unlocked; });
    engine::Subscription b = room.OnRoomOpened.Subscribe([&] { ++opened; });

    // The order differs from the lock indices on purpose: the saved list must come out as {2, 0,
    // 1}, in order of unlocking and not sorted.
    const int order[] = {2, 0, 1};
    for (int n = 0; n < 3; ++n) {
        RoomLock& lock = *locks[std::size_t(order[n])];
        gate->lastLock = &lock;  // as the tap that hit it sets it
        ASSERT_TRUE(lock.TryUnlock(*gate)) << "lock " << order[n];
        // Keys, save and events are checked only after this second call, because a tap is complete
        // once both TryUnlock and the success handler have run.
        gate->OnLockUnlockSuccess(lock);
        EXPECT_EQ(Var::GetKeys(), 4 - n);
        EXPECT_EQ(StoredLocks().size(), std::size_t(n + 1)) << "saved with each lock";
        // The last lock raises OnRoomOpened in place of OnLockUnlocked, so the two counters read
        // 1/0, 2/0 and 2/1.
        EXPECT_EQ(unlocked, n < 2 ? n + 1 : 2);
        EXPECT_EQ(opened, n == 2 ? 1 : 0);
        EXPECT_FALSE(lock.TryUnlock(*gate)) << "an unlocked lock refuses a second tap";
    }
    EXPECT_EQ(StoredLocks(), (std::vector<int>{2, 0, 1}));
    EXPECT_TRUE(Stored().roomsData[0].opened);
    EXPECT_FALSE(room.TryUnlockLock(0)) << "a repeated index spends nothing";
    EXPECT_EQ(Var::GetKeys(), 2);
    EXPECT_TRUE(gate->playingAnimation) << "taps wait for the opening sequence";

    // The last lock's final animation, then the gate's "Open", then the gate is gone.
    Step(120);
    EXPECT_FALSE(gate->playingAnimation);
    EXPECT_FALSE(gate->GetGameObject().ActiveSelf());
}

TEST_F(RoomTest, ATapWithoutAKeyIsRefusedAndSpendsNothing) {
    Var::AddKeys(-Var::GetKeys());
    Room& room = OneRoom(3, 5);
    RoomLockController& gate = *room.GetLockController();
    RoomLock& lock = *gate.ActiveLocks().at(1);
    // Without this wait the scale-in would still be changing the lock's scale, and the bounce
    // could not be told from it.
    Step(60);  // the locks have scaled in
    engine::LogCapture log;
    EXPECT_FALSE(lock.TryUnlock(gate));
    EXPECT_TRUE(lock.locked);
    EXPECT_FLOAT_EQ(lock.GetTransform().LocalScale().x, 1.15f) << "the refusal bounce starts at 1.15";
    Step(30);
    EXPECT_NEAR(lock.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(Var::GetKeys(), 0);
    EXPECT_TRUE(Stored().roomsData.at(0).locksOpened.empty());
    EXPECT_TRUE(log.Contains("not enough keys")) << log.Text();

    // Another gate's lock is refused without effect.
    RoomLockController& other = engine::GameObject::Create("Other").AddComponent<RoomLockController>();
    // With a key in hand, the refusal below can only come from the lock belonging to a different
    // gate, not from an empty balance.
    Var::AddKeys(1);
    EXPECT_FALSE(lock.TryUnlock(other));
    EXPECT_TRUE(lock.locked);
}

TEST_F(RoomTest, ReEntryShowsOnlyTheLocksStillLocked) {
    B::Data stored;
    B::RoomData& record = stored.roomsData.emplace_back();
    record.type = B::RoomType::Quenbolt;
    record.locksOpened = {0, 2};
    // Saved before OneRoom so that entering the base restores it. Locks 0 and 2 of three are
    // spent, which leaves the room closed with only lock 1 to show.
    Var::SaveData(stored, Base::DATA_KEY);
    Room& room = OneRoom(3, 5);
    const std::vector<RoomLock*> locks = room.GetLockController()->ActiveLocks();
    ASSERT_EQ(locks.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const bool locked = k == 1;
        EXPECT_EQ(locks[std::size_t(k)]->locked, locked) << k;
        EXPECT_EQ(locks[std::size_t(k)]->visual->GetGameObject().ActiveSelf(), locked) << k;
        EXPECT_EQ(locks[std::size_t(k)]->animator->Enabled(), locked) << k;
    }
}

TEST_F(RoomTest, AnItemOfPriceFiveBuiltInStepsOfTwoPaysGemsEqualToItsPrice) {
    Room& room = OneRoom(1, 5, true);
    EXPECT_EQ(room.GetLockController(), nullptr) << "an open room has no gate";
    RoomItem& item = *room.items.at(0);
    ASSERT_EQ(item.rewardType, B::RewardType::Currency);
    // Balances are noted before the first step, so the reward is checked as a difference and does
    // not depend on the starting amounts.
    const int gems = Var::GetGems(), money = Var::GetMoney();
    int progressed = 0, built = 0;
    engine::Subscription p = base_->OnItemProgress.Subscribe([&](RoomItem&) { ++progressed; });
    engine::Subscription b = base_->OnItemBuilt.Subscribe([&](RoomItem&) { ++built; });
    // A braced list is evaluated left to right, so progress runs 2, 4, 6 against a price of 5 and
    // only the third call finishes the item.
    const bool results[] = {item.DoBuildProgress(2), item.DoBuildProgress(2), item.DoBuildProgress(2)};
    EXPECT_FALSE(results[0]);
    EXPECT_FALSE(results[1]);
    EXPECT_TRUE(results[2]);
    EXPECT_EQ(item.GetData().progress, 6) << "progress above the price stays";
    EXPECT_TRUE(item.GetData().built);
    // The finishing step raises OnItemProgress as well, giving three progress events beside the
    // single built event.
    EXPECT_EQ(progressed, 3);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(Var::GetGems(), gems + 5) << "a currency item pays its price in gems, whatever room_item_rewards lists";
    EXPECT_EQ(Var::GetMoney(), money);
    EXPECT_FALSE(item.DoBuildProgress(2)) << "a built item takes no step";
    EXPECT_EQ(item.GetData().progress, 6);
    const B::ItemData stored = Stored().roomsData.at(0).itemsData.at(0);
    EXPECT_TRUE(stored.built);
    EXPECT_EQ(stored.progress, 6);

    EXPECT_FALSE(item.GetGameObject().ActiveSelf()) << "the item shows 0.8 s later";
    Step(60);
    EXPECT_TRUE(item.GetGameObject().ActiveSelf());
}

TEST_F(RoomTest, RequirementsRoomLevelsAndTheGunAndOutfitRewards) {
    Room& room = OneRoom(1, 7, true);
    // The shipped Quenbolt room: the gun at item 3 needs items 0 and 1; the rug needs nothing.
    RoomItem& rug = *room.items[0];
    RoomItem& gun = *room.items[3];
    EXPECT_TRUE(rug.IsAvailableForBuilding());
    EXPECT_FALSE(gun.IsAvailableForBuilding());
    // FinishBuilding completes an item outright, without working off its price of 7 through
    // DoBuildProgress.
    room.items[0]->FinishBuilding();
    room.items[1]->FinishBuilding();
    EXPECT_TRUE(gun.IsAvailableForBuilding());
    const std::vector<engine::Ref<RoomItem>> kept = gun.requiredItems;
    // One null entry replaces both real requirements, so the answer rests on how a null is
    // treated. The real list is put back afterwards.
    gun.requiredItems = {nullptr};
    EXPECT_TRUE(gun.IsAvailableForBuilding()) << "an empty requirement entry holds nothing back";
    gun.requiredItems = kept;

    EXPECT_EQ(room.RoomLevel(), 2);
    gun.FinishBuilding();
    room.items[2]->FinishBuilding();
    EXPECT_EQ(room.RoomLevel(), 4) << "the gun and three currency items";
    EXPECT_TRUE(room.IsGunClaimed());
    EXPECT_FALSE(room.IsOutfitClaimed());
    EXPECT_EQ(Var::GetInt(Var::selected_weapon), int(room.GetGunReward()));
    EXPECT_TRUE(catalogue_->unlocks.guns.size() > 0);
    // Items 0 to 3 are already built, so this finishes the other six and takes the level from 4 to
    // 10.
    room.BuildAllItems();
    EXPECT_EQ(room.RoomLevel(), 10);
    EXPECT_TRUE(room.IsComplete());
    EXPECT_EQ(Var::GetCharacterVariant(), int(room.GetOutfitReward()));
    Step(60);  // the items show
    engine::Animator* mannequin = room.items[9]->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(mannequin, nullptr);
    EXPECT_TRUE(mannequin->GetBool("FirstUnlock"));
    // -1 lies outside the 0 to 99 range checked below, so a value inside it proves that the state
    // machine wrote both parameters again.
    mannequin->SetInteger("Position", -1);
    mannequin->SetInteger("RandomPosition", -1);
    Step(60);  // its appearance ends and the idle state machine starts again: new random poses
    const int pose = mannequin->GetInteger("Position"), machine = mannequin->GetInteger("RandomPosition");
    EXPECT_TRUE(pose >= 0 && pose < 100 && machine >= 0 && machine < 100) << pose << " " << machine;
    std::vector<int> levels;
    for (const auto& e : engine::Sdk::Instance().Analytics().Events())
        if (e.name == "room_stage") levels.push_back(e.params.value("value1", -1));
    // BuildAllItems also ran over four built items, so exactly ten events shows that none was
    // reported twice. Events come in order of building, which puts level 4 at index 3.
    ASSERT_EQ(levels.size(), 10u) << "one event per finished item";
    EXPECT_EQ(levels[3], 4);
    EXPECT_EQ(levels.back(), 10);
}

TEST_F(RoomTest, AGunTheCatalogueDoesNotKnowIsReplacedByTheAkm) {
    Room& room = OneRoom(1, 1, true);
    RoomItem& gun = *room.items[3];
    gun.gunReward = WeaponType(4242);
    engine::LogCapture log;
    // Items 0 and 1 are still unbuilt here: FinishBuilding does not check requirements, so callers
    // have to ask IsAvailableForBuilding first.
    gun.FinishBuilding();
    // The replacement has to be both selected and added to the owned guns; selecting alone would
    // leave the player holding a gun he does not own.
    EXPECT_EQ(Var::GetInt(Var::selected_weapon), 501);
    const std::vector<WeaponType>& owned = catalogue_->unlocks.guns;
    EXPECT_NE(std::find(owned.begin(), owned.end(), WeaponType::Akm), owned.end());
    EXPECT_TRUE(log.Contains("Unlocking gun : ")) << log.Text();
}

}  // namespace
