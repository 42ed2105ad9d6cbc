// The stones power on the hero's side: every living human enemy of the current pattern dies by it,
// and nobody outside the pattern.
#include "combat/indicators/ThanosPower.h"
#include "level/path/PathSegmentSet.h"
#include "tests/combat/guns/GunFixture.h"

namespace {

using PowerKillTest = GunFixture;

TEST_F(PowerKillTest, EveryLivingHumanEnemyOfThePatternDiesAndNoOneElse) {
    engine::GameObject& pattern = engine::GameObject::Create("Pattern");
    PathSegmentSet& set = pattern.AddComponent<PathSegmentSet>();
    HumanEnemy& a = BareEnemy({3, 0, 0}, &pattern.GetTransform());
    HumanEnemy& b = BareEnemy({5, 0, 0}, &pattern.GetTransform());
    HumanEnemy& outside = BareEnemy({9, 0, 0});
    Step(2);
    ThanosPower::KillPattern(set);
    Step(2);
    EXPECT_FALSE(a.IsAlive());
    EXPECT_FALSE(b.IsAlive());
    EXPECT_TRUE(outside.IsAlive());
    ThanosPower::KillPattern(set);  // the dead stay dead, killed once
}

}  // namespace
