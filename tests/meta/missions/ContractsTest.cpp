// The missions model on a test clock: the first fixed period and its length, the random periods'
// rules, the reward mix by level, the safety reward of a stored zero reward, claiming, the
// menu's check, the secret mission and the offline clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "engine/sdk/Sdk.h"
#include "foundation/Config.h"
#include "foundation/Stats.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitGameConfig.h"
#include "foundation/records/RoomBonus.h"
#include "level/LevelEvents.h"
#include "meta/missions/Contracts.h"

namespace {

using Type = Contracts::Type;
using D = Contracts::Difficulty;
using R = ContractRewardType;

constexpr std::int64_t kServer = 1'800'000'000;

// Amount and reward keep their defaults. The zero reward is what the safety-reward test needs, and
// the exclusion test looks at the type alone.
Contracts::Contract Mission(Type type, D difficulty) {
    Contracts::Contract c;
    c.type = type;
    c.difficulty = difficulty;
    return c;
}

// Trusted time and the device clock under the test's hand.
class TestContracts : public Contracts {
public:
    bool online = true;
    std::int64_t server = kServer;
    // Server time minus device time is 100, the difference a period is expected to store when it
    // starts. Offline time is worked out from it later.
    std::int64_t device = kServer - 100;  // the device clock runs 100 s behind
    bool IsOnline() const override { return online; }
    std::int64_t GetServerTime() const override { return online ? server : -1; }
    std::int64_t GetDeviceTime() const override { return device; }
};

class Multiplier : public IRoomBonuses {
public:
    int value = 0;
    int GetTotalBonusForRoomCompletitions(RoomBonusType type) const override {
        // Answers for the mission multiplier alone; a request for another bonus type gets 0, so a
        // mix-up of types shows as a wrong payout.
        return type == RoomBonusType::MISSION_REWARD_MULTIPLIER ? value : 0;
    }
};

class ContractsTest : public testing::Test {
protected:
    // The statistics count the periods started, as in the game.
    void SetUp() override {
        Stats::ResetStatics();
        Stats::Init();
        Remote(VorlixKitGameConfig{});
    }
    void TearDown() override {
        Stats::ResetStatics();
        // The static pointer refers to a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        IRoomBonuses::SetCurrent(nullptr);
        Var::heavyConfig.Reset();
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
    }

    void Remote(const VorlixKitGameConfig& remote) {
        VorlixKit::SetGameConfig(remote);
        // The heavy config is a separate store filled from the same values, so it is emptied and
        // loaded again along with the game config. Contracts components made afterwards use these
        // tables, so call this before Make().
        Var::heavyConfig.Reset();
        Var::heavyConfig.LoadFrom(remote);
        IRoomBonuses::SetCurrent(&bonuses_);
    }
    // The component as the game scene creates it, reading the record stored now.
    TestContracts& Make() {
        engine::GameObject& object = engine::GameObject::Create("GameplayController");
        return object.AddComponent<TestContracts>();
    }
    // Starts the next period as the missions screen does, on a clock past the current one's end.
    static void NextPeriod(TestContracts& contracts) {
        // The period's end is its start plus its length, and one second more puts the clock past
        // it. Only the server clock moves, since a new period depends on trusted time.
        contracts.server = contracts.data.startTimestamp + contracts.data.duration + 1;
        contracts.OnPreShowUI();
    }

    Multiplier bonuses_;
    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
};

TEST_F(ContractsTest, FirstPeriodIsTheFixedSetThenRandomPeriodsLastLonger) {
    TestContracts& contracts = Make();
    EXPECT_FALSE(contracts.IsInitialized());
    int started = 0;
    auto s = Contracts::OnContractStarted.Subscribe([&] { ++started; });

    contracts.OnPreShowUI();
    ASSERT_EQ(contracts.data.contracts.size(), 3u);
    const struct {
        Type type;
        int amount;
        D difficulty;
    } first[] = {{Type::KillEnemies, 20, D::Easy}, {Type::ExplodeBarrels, 5, D::Medium}, {Type::CompleteLevels, 25, D::Hard}};
    for (int i = 0; i < 3; ++i) {
        const Contracts::Contract& c = contracts.data.contracts[std::size_t(i)];
        EXPECT_EQ(c.type, first[i].type) << i;
        EXPECT_EQ(c.amount, first[i].amount) << i;
        EXPECT_EQ(c.difficulty, first[i].difficulty) << i;
        EXPECT_EQ(c.weaponCategory, WeaponCategory::Invalid) << i;
    }
    EXPECT_EQ(contracts.data.startTimestamp, kServer);
    // 8 hours of 3,600 seconds. The lengths are configured in hours and stored in seconds.
    EXPECT_EQ(contracts.data.duration, 28'800);
    EXPECT_EQ(contracts.data.deviceToServerTimeDifference, 100);
    EXPECT_EQ(contracts.GetRemainingTime(), 28'800);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Stats::lifetime.contractsStarted, 1) << "the statistics count the period";

    contracts.OnPreShowUI();
    EXPECT_EQ(started, 1) << "a running period is kept";

    // The built-in lengths are 8 and 16 hours. The second period takes the 16, which is 57,600
    // seconds, and the later ones repeat this last length.
    for (int period = 2; period <= 4; ++period) {
        NextPeriod(contracts);
        EXPECT_EQ(started, period);
        EXPECT_EQ(contracts.data.duration, 57'600) << period;
    }

    // The record as stored reads back the same.
    TestContracts& again = Make();
    EXPECT_EQ(again.data.startTimestamp, contracts.data.startTimestamp);
    ASSERT_EQ(again.data.contracts.size(), 3u);
    EXPECT_EQ(again.data.contracts[2].type, contracts.data.contracts[2].type);
}

TEST_F(ContractsTest, RandomPeriodsKeepTheirRules) {
    Var::SetLevel(150);  // every type offered, gun categories in play
    TestContracts& contracts = Make();
    contracts.OnPreShowUI();
    for (int period = 0; period < 200; ++period) {
        // A seed for each period makes a failure repeatable: the period number in the message is
        // also the seed that led to it.
        engine::Random::InitState(std::uint32_t(period));
        // This must be a copy. NextPeriod replaces the missions, and a reference would compare the
        // new ones with themselves.
        const std::vector<Contracts::Contract> last = contracts.data.contracts;
        NextPeriod(contracts);
        std::set<Type> types;
        for (int d = 0; d < 3; ++d) {
            const Contracts::Contract& c = contracts.data.contracts[std::size_t(d)];
            EXPECT_EQ(c.difficulty, D(d));
            // insert reports false in second when the type is already in the set, that is, when
            // two missions of the period share it.
            EXPECT_TRUE(types.insert(c.type).second) << "a type twice in period " << period;
            for (const Contracts::Contract& previous : last)
                EXPECT_NE(c.type, previous.type) << "a type of the previous period in period " << period;
            EXPECT_FALSE(d == 0 && c.type == Type::KillBosses) << "no Easy boss mission";
            // The amount comes from the type's row in the table, with the difficulty as the
            // column: Easy is 0, Medium 1 and Hard 2.
            EXPECT_EQ(c.amount, contracts.config.types.at(c.type).requirements[std::size_t(d)]);
            EXPECT_GT(c.rewardData.amount, 0);
        }
    }
}

TEST_F(ContractsTest, EdgesOfTheRandomMission) {
    TestContracts& contracts = Make();
    std::vector<Contracts::Contract> all;
    // The excluded list covers each type in the config, so nothing is left to draw. The result
    // then falls back to enemy kills and keeps the difficulty asked for.
    for (const auto& [type, row] : contracts.config.types) all.push_back(Mission(type, D::Easy));
    const Contracts::Contract none = contracts.GenerateRandomContract(D::Hard, all, {});
    EXPECT_EQ(none.type, Type::KillEnemies) << "every type excluded";
    EXPECT_EQ(none.difficulty, D::Hard);

    // Without a catalogue the player owns no gun of any category: the mission stays with any gun.
    Var::SetLevel(150);
    // With a single type in the table the draw is certain to give balloons, and the level is high
    // enough for gun categories. Invalid as the category stands for any gun.
    contracts.config.types = {{Type::HitBalloons, {{5, 5, 5}, 1, 100, 0}}};
    EXPECT_EQ(contracts.GenerateRandomContract(D::Easy, {}, {}).weaponCategory, WeaponCategory::Invalid);
}

TEST_F(ContractsTest, RewardMixFollowsTheLevel) {
    TestContracts& contracts = Make();
    const struct {
        int storedLevel;
        // A multiset, because the level fixes which rewards a period contains but not which
        // mission gets which one. That part changes with the seed.
        std::multiset<R> rewards;
    } cases[] = {
        {1, {R::CASH, R::CASH, R::CASH}},
        {24, {R::CASH, R::CASH, R::CASH}},
        {25, {R::CASH, R::CASH, R::GEMS}},
        {99, {R::CASH, R::CASH, R::GEMS}},
        {100, {R::CASH, R::GEMS, R::HAMMERS}},
    };
    for (const auto& c : cases) {
        Var::SetLevel(c.storedLevel);
        for (int seed = 0; seed < 20; ++seed) {
            engine::Random::InitState(std::uint32_t(seed));
            NextPeriod(contracts);
            std::multiset<R> rewards;
            for (const Contracts::Contract& m : contracts.data.contracts) {
                rewards.insert(m.rewardData.type);
                // Rows follow the reward type and columns the difficulty, so a Medium mission paid
                // in gems is expected[1][1] = 5.
                const int expected[3][3] = {{100, 250, 500}, {1, 5, 10}, {10, 25, 50}};
                EXPECT_EQ(m.rewardData.amount, expected[int(m.rewardData.type)][int(m.difficulty)]);
            }
            EXPECT_EQ(rewards, c.rewards) << "stored level " << c.storedLevel << ", seed " << seed;
        }
    }

    // One amount has to serve all three difficulties. Using the difficulty directly as the index
    // would read past the row for Medium and Hard.
    contracts.config.rewards = {{R::CASH, 1, {100}}};
    Var::SetLevel(5);
    for (D d : {D::Easy, D::Medium, D::Hard})
        EXPECT_EQ(contracts.GetRandomRewardForDifficulty(d, {}, 0).amount, 100) << "a row of one amount";
}

TEST_F(ContractsTest, StoredZeroRewardsGetTheSafetyReward) {
    Contracts::Data stored;
    for (D d : {D::Easy, D::Medium, D::Hard}) stored.contracts.push_back(Mission(Type::KillEnemies, d));
    stored.contracts[1].rewardData = {R::GEMS, 7};
    // D(5) is no difficulty, as a damaged record could hold. It has no column in the amounts, so
    // the mission is kept but its reward stays at 0.
    stored.contracts.push_back(Mission(Type::KillEnemies, D(5)));
    // Saved before Make(), because the component reads the record when it is created and repairs
    // the rewards then. The mission with 7 gems already has a reward and must come through
    // unchanged.
    Var::SaveData(stored, Contracts::DATA_KEY);

    TestContracts& contracts = Make();
    const Contracts::ContractRewardData expected[] = {{R::CASH, 100}, {R::GEMS, 7}, {R::CASH, 500}, {R::CASH, 0}};
    ASSERT_EQ(contracts.data.contracts.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(contracts.data.contracts[i].rewardData.type, expected[i].type) << i;
        EXPECT_EQ(contracts.data.contracts[i].rewardData.amount, expected[i].amount) << i;
    }
    contracts.config.rewards.clear();
    EXPECT_EQ(contracts.GetSafetyContract(D::Medium).amount, 250) << "no cash row: the built-in amounts";
}

TEST_F(ContractsTest, ClaimPaysOnceWithTheBaseMultiplier) {
    Var::SetLevel(6);  // the level the missions open at
    TestContracts& contracts = Make();
    contracts.OnPreShowUI();
    bonuses_.value = 2;
    // The kills are set after the period has started, since starting one clears the period's
    // statistics. The mission adds up the categories: 15 + 5 = 20, exactly its amount.
    Stats::contract.enemyKills.Set(EnemyCategory::Default, 15);
    Stats::contract.enemyKills.Set(EnemyCategory::Boss, 5);
    ASSERT_TRUE(contracts.IsContractAmountComplete(contracts.data.contracts[0])) << "20 kills of any kind";
    EXPECT_TRUE(contracts.AreContractsToClaim());

    const int money = Var::GetMoney();
    contracts.Claim(0);
    // The Easy cash reward of 100 times the bonus of 2 is 200. The bonus is the factor itself and
    // is not added to 1.
    EXPECT_EQ(Var::GetMoney(), money + 200);
    EXPECT_EQ(contracts.GetNumClaimedContracts(), 1);
    contracts.Claim(0);
    EXPECT_EQ(Var::GetMoney(), money + 200) << "a second claim pays nothing";
    // There are three missions, so index 7 is out of range and has to be ignored. Nothing is left
    // to claim afterwards, as the other two missions are unfinished.
    contracts.Claim(7);
    EXPECT_FALSE(contracts.AreContractsToClaim());

    // A second component reads the stored record, which shows that the claim was written without
    // waiting for a later save.
    TestContracts& again = Make();
    EXPECT_TRUE(again.data.contracts[0].claimed) << "saved at once";
}

TEST_F(ContractsTest, MenuCheckAndSecretMission) {
    TestContracts& contracts = Make();
    EXPECT_FALSE(contracts.CheckContracts()) << "below the level gate of 7";
    // The stored level counts from 0, so 6 is the level 7 of the gate.
    Var::SetLevel(6);
    EXPECT_TRUE(contracts.CheckContracts()) << "level 7, online, no period yet";
    contracts.online = false;
    EXPECT_FALSE(contracts.CheckContracts());
    contracts.online = true;

    contracts.OnPreShowUI();
    EXPECT_FALSE(contracts.CheckContracts()) << "a period runs, nothing to claim";
    // Five explosive objects hit finish the second fixed mission, whose amount is 5. One finished
    // and unclaimed mission is enough for the check to pass.
    Stats::contract.hittablesHit.Set("Explosive", 5);
    EXPECT_TRUE(contracts.CheckContracts()) << "the barrels are done";
    Var::secretMissionEnabled = true;
    EXPECT_FALSE(contracts.CheckContracts()) << "never during the secret mission";
    Var::secretMissionEnabled = false;

    Stats::contract.enemyKills.Set(EnemyCategory::Default, 20);
    Stats::contract.levelsCompleted.Set(WeaponCategory::Pistols, 25);
    // All three missions are finished here, but the secret mission opens only when their rewards
    // have been claimed as well, which the next lines do.
    EXPECT_FALSE(contracts.CanPlaySecretMission());
    for (int i = 0; i < 3; ++i) contracts.Claim(i);
    EXPECT_TRUE(contracts.AreAllContractsClaimed());
    EXPECT_TRUE(contracts.CanPlaySecretMission());

    int won = 0;
    auto s = Contracts::OnContractCompleted.Subscribe([&] { ++won; });
    // A finished ordinary level arrives through the same event and must not count. Only the secret
    // type completes the period.
    LevelEvents::OnLevelCompleted.Invoke(Level::Type::Simple);
    EXPECT_EQ(won, 0);
    LevelEvents::OnLevelCompleted.Invoke(Level::Type::SecretMission);
    EXPECT_EQ(won, 1);
    const auto& events = engine::Sdk::Instance().Analytics().Events();
    // The search runs from the newest event backwards, to find the one sent by the win just above.
    // The result is checked against rend() before it is used.
    const auto completed = std::find_if(events.rbegin(), events.rend(),
                                        [](const engine::AnalyticsEvent& e) { return e.name == "secret_mission_completed"; });
    ASSERT_NE(completed, events.rend());
    EXPECT_EQ(completed->params.value("value2", -1), 1) << "the secret-mission index + 1, as the start event reports it";
    // The secret mission can be won once in a period. The flag for it is stored, so a component
    // made later still knows.
    EXPECT_FALSE(contracts.CanPlaySecretMission());
    EXPECT_TRUE(Make().data.secretCompleted) << "saved";

    NextPeriod(contracts);
    EXPECT_FALSE(contracts.data.secretCompleted) << "the next period clears it";
    // The counters have to go back to zero with the new period, or the 20 kills from the old one
    // would finish a new kill mission at once.
    EXPECT_EQ(Stats::contract.enemyKills.Count(), 0) << "and the period's statistics";
}

TEST_F(ContractsTest, OfflineClockRunsOnTheCorrectedDeviceTime) {
    TestContracts& contracts = Make();
    contracts.OnPreShowUI();
    contracts.online = false;
    contracts.device += 1000;  // 1000 s later by the device
    // Offline, the time is the device clock plus the stored difference of 100, so 1,000 seconds on
    // the device take exactly 1,000 off the period.
    EXPECT_EQ(contracts.GetRemainingTime(), 28'800 - 1000);
    EXPECT_FALSE(contracts.IsCurrentContractRunning()) << "progress waits for trusted time";
    // The corrected time is now kServer + 40,100, so the remaining time is 28,800 - 40,100 =
    // -11,300. The period is over, but its record stays until the trusted time is back.
    contracts.device = kServer + 40'000;
    contracts.OnPreShowUI();
    EXPECT_EQ(contracts.data.startTimestamp, kServer) << "no period starts offline";
    EXPECT_LT(contracts.GetRemainingTime(), 0);
}

TEST_F(ContractsTest, RemoteTablesAndTheirFallbacks) {
    VorlixKitGameConfig remote;
    remote.contract_durations = "[12]";
    remote.contract_first_missions = "[[[0,20,-1],[2,5,-1],[5,25,-1]]]";
    // The first group of a row is the reward type and its level, the second the amounts. Row one
    // is cash from level 1 for 100, row two has a first group of one value, and row three has no
    // amounts and is dropped.
    remote.contract_rewards = "[[[0,1],[100]],[[1],[3,4,5]],[[2,0]]]";
    Remote(remote);
    TestContracts& contracts = Make();
    ASSERT_EQ(contracts.config.rewards.size(), 2u) << "a row without amounts is skipped";
    EXPECT_EQ(contracts.config.rewards[1].type, R::CASH) << "a first group of one value: type and level 0";

    contracts.OnPreShowUI();
    // 12 hours of 3,600 seconds.
    EXPECT_EQ(contracts.data.duration, 43'200);
    // The skipped rows still leave three missions with default values. Their amount is 0, and zero
    // progress already reaches it, so they count as finished without play.
    for (const Contracts::Contract& c : contracts.data.contracts) {
        EXPECT_EQ(c.type, Type::KillEnemies) << "rows of three values are skipped";
        EXPECT_EQ(c.amount, 0);
        EXPECT_TRUE(contracts.IsContractAmountComplete(c)) << "complete at once";
    }
    NextPeriod(contracts);
    EXPECT_EQ(contracts.data.duration, 43'200) << "the single value repeats";

    remote.contract_durations = "[]";
    Remote(remote);
    // An empty list parses without error but holds no length to take, so it is treated like a
    // missing one.
    EXPECT_EQ(Make().config.durations, (std::vector<int>{8, 16})) << "no length: the built-in lengths";
}

}  // namespace
