// The statistics and the kill tally: what each event counts, what is stored and in which shape,
// the checkpoint flow of the tally, and stored text that does not read.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/KeyValueStore.h"
#include "foundation/Stats.h"
#include "foundation/Tracker.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/records/ContractReward.h"
#include "foundation/records/Unlocks.h"

namespace {

// Sends game events to Stats and Tracker and checks both the counters in memory and the text in
// the store. Stats counts from Init on and keeps a lifetime and a contract record; some events
// save at once, others wait for a later save or for the engine's close. Tracker keeps a running
// tally: Save stores it as a checkpoint, Reset drops it, Load brings the stored one back, and
// Clear hands it to previousData and stores an empty one.
class StatsTest : public testing::Test {
protected:
    // The statics outlive each test, so counts from an earlier one must go before this one starts.
    // Members are built before this body runs, so the engine already exists here.
    StatsTest() {
        Stats::ResetStatics();
        Tracker::ResetStatics();
    }
    // The body runs before engine_ is destroyed, so the statics are reset while the engine is
    // still alive.
    ~StatsTest() override {
        Stats::ResetStatics();
        Tracker::ResetStatics();
    }
    engine::KeyValueStore& Store() { return engine::Engine::Store(); }
    // Sends one event per kill. The category is fixed, and the variant becomes the key of the
    // inner counter: Kill(2, 1) adds 2 under variant 1.
    static void Kill(int n, int variant = 0) {
        for (int i = 0; i < n; ++i) Tracker::OnKilled(EnemyCategory::Default, variant);
    }
    engine::Engine engine_;
};

TEST_F(StatsTest, AHeadshotKillCountsOnceInEachOfItsThreeCountersUnderTheSelectedGun) {
    Stats::Init();
    // A headshot kill arrives as two events. This one raises enemyKills and enemyKillsWithWeapon,
    // the next only headshots; if either also did the other's part, a counter would show 2.
    Stats::OnEnemyKilled(EnemyCategory::Rare, WeaponCategory::SMG);
    Stats::OnHeadshotDeath(WeaponCategory::SMG);
    Stats::OnBulletFired(WeaponCategory::Pistols);  // the firing gun's category, whatever is selected
    for (const Stats::Data* d : {&Stats::lifetime, &Stats::contract}) {
        EXPECT_EQ(d->enemyKills.ToString(), "1=1");  // Rare
        EXPECT_EQ(d->enemyKillsWithWeapon.ToString(), "2=1");  // SMG
        EXPECT_EQ(d->headshots.ToString(), "2=1");
        EXPECT_EQ(d->bulletsFired.ToString(), "1=1");  // Pistols
    }
}

TEST_F(StatsTest, OnlyTheSavingHandlersWriteAndTheQuitWritesTheRest) {
    Stats::Init();
    Stats::OnEnemyKilled(EnemyCategory::Default, WeaponCategory::Pistols);
    EXPECT_FALSE(Store().HasKey(Stats::DATA_KEY_LIFETIME)) << "a kill waits for the next save";
    Stats::OnLevelCompleted(WeaponCategory::Pistols);
    // The save writes the whole record, so the earlier kill, which had not been stored, is now in
    // enemyKills. Zero counters and empty maps are written too.
    EXPECT_EQ(Store().GetString(Stats::DATA_KEY_LIFETIME),
              R"({"contractsStarted":0,"contractsCompleted":0,"hostagesSaved":0,"explosivesDestroyed":0,)"
              R"("baloonsDestroyed":0,"outfitsUnlocked":0,"weaponsUnlocked":0,"chestRoomCasesOpened":0,)"
              R"("cashEarned":0,"hittablesHit":{"m_keys":[],"m_values":[]},)"
              R"("headshots":{"m_keys":[],"m_values":[]},"enemyKills":{"m_keys":[0],"m_values":[1]},)"
              R"("levelsCompleted":{"m_keys":[1],"m_values":[1]},"enemyKillsWithWeapon":{"m_keys":[1],"m_values":[1]},)"
              R"("bulletsFired":{"m_keys":[],"m_values":[]}})");
    Stats::OnHitEvent("Baloon");
    Stats::OnExploded();
    engine_.Close();
    // Read back from the store, since Stats::contract holds these counts whether or not the close
    // saved them. The balloon hit counts under its name in hittablesHit and leaves
    // baloonsDestroyed alone.
    const Stats::Data stored = Var::LoadOwnedRecord<Stats::Data>(Stats::DATA_KEY_CONTRACT);
    EXPECT_EQ(stored.hittablesHit.ToString(), "Baloon=1");
    EXPECT_EQ(stored.explosivesDestroyed, 1);
    EXPECT_EQ(stored.baloonsDestroyed, 0);
}

TEST_F(StatsTest, MoneyUnlocksMissionPeriodsAndEventsBeforeInit) {
    Stats::OnEnemyKilled(EnemyCategory::Default, WeaponCategory::Pistols);
    Var::AddMoney(50);
    Stats::Init();
    EXPECT_EQ(Stats::lifetime.enemyKills.Count(), 0) << "nothing is counted before Init";
    EXPECT_EQ(Stats::lifetime.cashEarned, 0);
    Var::AddMoney(70);
    // The negative amount comes once through Var::AddMoney and once straight into the handler, so
    // the sum must hold even when no caller filters it out.
    Var::AddMoney(-30);
    Stats::OnMoneyEarned(-30);
    EXPECT_EQ(Stats::lifetime.cashEarned, 70) << "spending never lowers what was earned";
    EXPECT_EQ(Stats::contract.cashEarned, 70);
    ContractEvents::OnContractStarted.Invoke();
    ContractEvents::OnContractCompleted.Invoke();
    EXPECT_EQ(Stats::lifetime.contractsStarted, 1);
    EXPECT_EQ(Stats::lifetime.contractsCompleted, 1);
    EXPECT_EQ(Stats::contract.contractsStarted + Stats::contract.contractsCompleted, 0) << "lifetime only";
    Unlocks collection;
    collection.UnlockOutfit(Unlocks::Outfit::Mario, true);
    // Only the Uzi is new, so weaponsUnlocked stops at 1; counting the Pistol as well would make
    // it 2.
    collection.UnlockGun(WeaponType::Uzi, true);
    collection.UnlockGun(WeaponType::Pistol, true);  // owned from the start: nothing
    EXPECT_EQ(Stats::lifetime.outfitsUnlocked, 1);
    EXPECT_EQ(Stats::contract.weaponsUnlocked, 1);
    // The argument is the amount added to hostagesSaved.
    Stats::OnPatternFinished(2);
    EXPECT_EQ(Var::LoadOwnedRecord<Stats::Data>(Stats::DATA_KEY_CONTRACT).hostagesSaved, 2) << "saved at once";
}

TEST_F(StatsTest, StoredRecordsReadWithTheirUnevenDictionariesEmptyAndBadTextKeptAside) {
    struct Case {
        const char* what;
        const char* stored;
        int cashEarned;  // of the loaded record
        int kills;       // its enemyKills entries
        bool keptAside;
    };
    // Damage to one map costs only that map: with unequal lists cashEarned is still 5 and
    // enemyKills is empty. A counter of the wrong kind costs the whole record, so cashEarned is 0.
    // The text is set aside even when only part of it went unused, as with the unknown key.
    const Case cases[] = {
        {"readable", R"({"cashEarned": 5, "enemyKills": {"m_keys": [0, 1], "m_values": [3, 1]}})", 5, 2, false},
        {"unequal lists", R"({"cashEarned": 5, "enemyKills": {"m_keys": [0, 1], "m_values": [3]}})", 5, 0, true},
        {"not JSON", R"({"cashEarned": 5, "enemyK)", 0, 0, true},
        {"a counter of the wrong kind", R"({"cashEarned": "five"})", 0, 0, true},
        {"a key it does not know", R"({"cashEarned": 5, "later": 1})", 5, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store().DeleteAll();
        Stats::ResetStatics();
        // Init is what loads the record, so the text must be in place first and the previous
        // case's counts already reset.
        Store().SetString(Stats::DATA_KEY_LIFETIME, c.stored);
        engine::LogCapture log;
        Stats::Init();
        EXPECT_EQ(Stats::lifetime.cashEarned, c.cashEarned);
        EXPECT_EQ(Stats::lifetime.enemyKills.Count(), c.kills);
        EXPECT_EQ(Store().GetString(std::string(Stats::DATA_KEY_LIFETIME) + "_unreadable"), c.keptAside ? c.stored : "");
        Stats::OnEnemyKilled(EnemyCategory::Boss, WeaponCategory::VIP);  // a usable record either way
        EXPECT_EQ(Stats::lifetime.enemyKills.GetOrDefault(EnemyCategory::Boss), 1);
    }
}

TEST_F(StatsTest, TheTallyIsStoredAsNestedDictionariesInFirstKillOrder) {
    // Variant 1 is killed before variant 0, so the stored keys [1,0] show first-kill order and not
    // sorted order.
    Kill(2, 1);
    Kill(1, 0);
    Tracker::Save();
    EXPECT_EQ(Store().GetString(Tracker::KILLS), R"({"m_keys":[0],"m_values":[{"counter":{"m_keys":[1,0],"m_values":[2,1]}}]})");
    // This empties only the map in memory, so what Load brings back can come only from the store.
    // Tracker::Clear would also overwrite the stored tally.
    Tracker::kills.Clear();
    Tracker::Load();
    EXPECT_EQ(Tracker::kills.At(EnemyCategory::Default).ToString(), "1=2;0=1");
}

TEST_F(StatsTest, ARetryStartsFromTheCheckpointsTallyAndAWinHandsOverEveryKill) {
    Tracker::Load();
    Kill(5);
    Tracker::Save();  // the checkpoint
    Kill(3);
    Tracker::Reset();  // the hero dies
    Tracker::Load();   // the retry
    // The 3 kills after the checkpoint are gone: 5 remain, not 8.
    EXPECT_EQ(Tracker::TotalKills(Tracker::kills), 5);
    Kill(2, 4);
    // The hand-over takes the tally in memory, 5 restored and 2 new, although those 2 were never
    // saved.
    Tracker::Clear();  // won
    EXPECT_EQ(Tracker::TotalKills(Tracker::previousData), 7);
    EXPECT_EQ(Tracker::previousData.At(EnemyCategory::Default).ToString(), "0=5;4=2");
    // The checkpoint's 5 must leave the store as well, or the next Load would bring them back into
    // a new level.
    EXPECT_EQ(Store().GetString(Tracker::KILLS), R"({"m_keys":[],"m_values":[]})");
    Tracker::Load();
    EXPECT_EQ(Tracker::TotalKills(Tracker::kills), 0) << "the next level starts empty";
}

TEST_F(StatsTest, AnUnreadableTallyIsKeptAsideAndCountingGoesOn) {
    // Cut-off text, two keys with one value, and a list in place of an object. Uneven lists make
    // the whole tally unreadable here, since the tally is itself the map.
    for (const char* stored : {R"({"m_keys": [0], "m_val)", R"({"m_keys": [0, 1], "m_values": [{"counter": {}}]})", "[]"}) {
        SCOPED_TRACE(stored);
        Store().DeleteAll();
        Store().SetString(Tracker::KILLS, stored);
        engine::LogCapture log;
        Tracker::Load();
        EXPECT_EQ(Store().GetString(std::string(Tracker::KILLS) + "_unreadable"), stored);
        Kill(1);
        // A total of 1 also shows that the failed Load emptied the tally, as the kill of the
        // previous round would otherwise make it 2.
        EXPECT_EQ(Tracker::TotalKills(Tracker::kills), 1);
    }
}

}  // namespace
