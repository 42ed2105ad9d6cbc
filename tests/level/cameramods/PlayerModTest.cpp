// The hero's speed along a segment: the curve sets his multiplier within its bounds, and only when
// the modifier controls the speed.
#include "level/modifiers/PlayerMod.h"
#include "tests/level/cameramods/HeroFixture.h"

namespace {

class PlayerModTest : public HeroFixture {};

TEST_F(PlayerModTest, TheSpeedCurveSetsTheHerosMultiplierWithinItsBounds) {
    Player& hero = MakeHero();
    PlayerMod& mod = engine::GameObject::Create("Segment").AddComponent<PlayerMod>();
    mod.controlPlayerSpeed = true;
    mod.playerSpeed = engine::Curve::Linear(0, 0, 1, 5);
    mod.OnStart(&hero);
    struct Case {
        float t, multiplier;
    };
    for (const Case c : {Case{0.1f, 0.5f}, Case{0.3f, 1.5f}, Case{1, 2}, Case{0, 0.01f}, Case{-1, 0.01f}}) {
        mod.Evaluate(c.t);
        EXPECT_FLOAT_EQ(hero.GetSpeedMultiplier(), c.multiplier) << "t " << c.t;
    }
    EXPECT_FLOAT_EQ(hero.GetSpeed(), hero.speed * 0.01f);

    mod.controlPlayerSpeed = false;
    mod.Evaluate(0.3f);
    EXPECT_FLOAT_EQ(hero.GetSpeedMultiplier(), 0.01f) << "a modifier that does not control the speed leaves it";
}

}  // namespace
