// The boss set-up: the boss's lives by bosses killed, the hero's full and locked magazine, the
// HUD's event once; a header-only wait and a missing boss spot set nothing up.
#include "EndModFixture.h"
#include "combat/enemies/HumanEnemy.h"
#include "combat/spots/EnemySpot.h"
#include "foundation/Var.h"
#include "level/modifiers/WaitMod.h"

using engine::GameObject;

// The number of bosses killed picks the entry of the list: 0 gives 40 and 3 gives 55. Numbers past
// the end stay at the last entry, so 7 and 10 both give 75, and -2 falls back to the first.
TEST(WaitModLives, ByBossesKilledClampedIntoTheList) {
    const std::string defaults = VorlixKitGameConfig{}.boss_lives;
    struct Case {
        int killed;
        int lives;
    };
    for (const Case c : {Case{0, 40}, Case{3, 55}, Case{7, 75}, Case{10, 75}, Case{-2, 40}}) {
        SCOPED_TRACE(c.killed);
        EXPECT_EQ(WaitMod::BossLives(defaults, c.killed), c.lives);
    }
    // Spaces around a number are accepted, and with a single entry every kill count leads to it,
    // here 2 to the 5.
    EXPECT_EQ(WaitMod::BossLives(" 5 ", 2), 5);
    // The empty entry rejects the whole list, not just that place: 55 is the default list's value
    // for 3 kills and does not occur in the text given.
    EXPECT_EQ(WaitMod::BossLives("40,,50", 3), 55) << "a malformed list reads as the default";
}

TEST_F(EndModFixture, TheBossWaitSetsTheBossUpOnceAtReloadAt) {
    GameObject& spot = GameObject::Create("BossSpot");
    HumanEnemy& boss = GameObject::Create("Boss", &spot.GetTransform()).AddComponent<HumanEnemy>();
    auto& wait = GameObject::Create("Wait").AddComponent<WaitMod>();
    EnemySpot& bossSpot = spot.AddComponent<EnemySpot>();
    bossSpot._enemy = &boss;
    wait.boss = &bossSpot;
    wait.reloadAt = 0.3f;
    // Ten kills are past the end of the default list, so the boss should get its last value, 75.
    Var::SetInt(Var::bosses_kiled, 10);
    // Starts the magazine almost empty, so the refill to the default size can be seen.
    player_->SetBullets(1);
    int entered = 0;
    const engine::Subscription sub = WaitMod::onEnterBoss.Subscribe([&] { ++entered; });

    wait.OnStart(player_);
    wait.Evaluate(0.29f);
    EXPECT_EQ(entered, 0);
    // 0.3 equals reloadAt and already sets the boss up; the call at 0.6 must not raise the event
    // again.
    wait.Evaluate(0.3f);
    wait.Evaluate(0.6f);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(boss.lives, 75);
    EXPECT_EQ(player_->Bullets(), Player::kDefaultMagazineSize);
    EXPECT_TRUE(player_->IsAutoReloadLocked());
}

// The header wait does have a boss spot, so its flag alone holds the set-up back, while the other
// lacks the spot. One counter serves both, and 0 clears them together.
TEST_F(EndModFixture, AHeaderOnlyWaitAndAWaitWithoutBossSetNothingUp) {
    int entered = 0;
    const engine::Subscription sub = WaitMod::onEnterBoss.Subscribe([&] { ++entered; });
    auto& header = GameObject::Create("Header").AddComponent<WaitMod>();
    header.onlyShowHeader = true;
    header.boss = &GameObject::Create("Spot").AddComponent<EnemySpot>();
    auto& noBoss = GameObject::Create("NoBoss").AddComponent<WaitMod>();
    for (WaitMod* wait : {&header, &noBoss}) {
        wait->OnStart(player_);
        wait->Evaluate(1);
    }
    EXPECT_EQ(entered, 0);
    EXPECT_FALSE(player_->IsAutoReloadLocked());
    // Without a boss the modifier still goes into its waiting state; just the set-up is left out.
    EXPECT_TRUE(noBoss._waiting);
}
