// The stones power on the hero's side: every living human enemy of the current pattern dies by it,
// and nobody outside the pattern.
#include "combat/indicators/ThanosPower.h"
#include "combat/kills/KillEffects.h"
#include "level/path/PathSegmentSet.h"
#include "tests/combat/guns/GunFixture.h"

namespace {

using PowerKillTest = GunFixture;

// Counts the power kills played on its enemy.
class CountedKillEffect : public KillEffect {
public:
    int plays = 0;
    void PlayKill(HumanEnemy&) override { ++plays; }
};

TEST_F(PowerKillTest, EveryLivingHumanEnemyOfThePatternDiesAndNoOneElse) {
    engine::GameObject& pattern = engine::GameObject::Create("Pattern");
    PathSegmentSet& set = pattern.AddComponent<PathSegmentSet>();
    HumanEnemy& a = BareEnemy({3, 0, 0}, &pattern.GetTransform());
    HumanEnemy& b = BareEnemy({5, 0, 0}, &pattern.GetTransform());
    HumanEnemy& outside = BareEnemy({9, 0, 0});
    CountedKillEffect& effectA = a.GetGameObject().AddComponent<CountedKillEffect>();
    CountedKillEffect& effectB = b.GetGameObject().AddComponent<CountedKillEffect>();
    int kills = 0;
    const engine::Subscription counting = Enemy::OnEnemyKilled.Subscribe([&](Enemy*) { ++kills; });
    Step(2);
    ThanosPower::KillPattern(set);
    Step(2);
    EXPECT_FALSE(a.IsAlive());
    EXPECT_FALSE(b.IsAlive());
    EXPECT_TRUE(outside.IsAlive());
    EXPECT_EQ(kills, 2);
    ThanosPower::KillPattern(set);  // the dead stay dead, killed once
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(effectA.plays, 1) << "a dead enemy's power kill is not played again";
    EXPECT_EQ(effectB.plays, 1);
}

}  // namespace
