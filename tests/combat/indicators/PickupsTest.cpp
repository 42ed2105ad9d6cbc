// Bonus pickups: a bullet flies on through them, each flies to its shooter on real time and
// credits one unit of its currency, even when the shooter is gone before it arrives.
#include "combat/pickups/Collectable.h"
#include "combat/pickups/TravelingObject.h"
#include "engine/core/Layers.h"
#include "foundation/Var.h"
#include "tests/combat/guns/GunFixture.h"

namespace {

using engine::Vector3;
using Type = Collectable::Type;

// Follows a pickup from the shot to the credit: a hit marks it done and sends it travelling to the
// shooter, and on arrival it adds one to its currency in Var and is destroyed. Var's counters are
// global, so tests compare them with the value read beforehand and not with fixed totals. Since
// the pickup disappears by itself, its end is watched through a Ref. Frames last 1/120 s of real
// time here.
class PickupsTest : public GunFixture {
protected:
    // A shootable pickup of `type` at `at`, floating on a kinematic body.
    Collectable& Pickup(Type type, const Vector3& at) {
        engine::GameObject& o = engine::GameObject::Create("Pickup");
        o.GetTransform().SetPosition(at);
        engine::Rigidbody& body = o.AddComponent<engine::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        // The travelling part is added before the Collectable that uses it. Add then gives the
        // pickup its type and model, and the collider is switched on last, when the pickup is
        // complete.
        o.AddComponent<TravelingObject>();
        Collectable& pickup = o.AddComponent<Collectable>();
        pickup.Add(type);
        pickup.ToggleCollider(true);
        return pickup;
    }
    // The shooter handed to Shoot is the object a hit pickup flies to; the barrel merely sets
    // where the bullet starts.
    Projectile& Fire(engine::GameObject& shooter, const Vector3& from) {
        engine::GameObject& barrel = engine::GameObject::Create("Barrel");
        barrel.GetTransform().SetPosition(from);
        engine::GameObject* made = engine::Instantiate(bulletTemplate.get());
        // The layer is set on the whole bullet before it is launched, so it flies as the hero's
        // projectile from its first frame.
        engine::Layers::SetRecursively(*made, engine::Layers::NameToLayer("PlayerProjectile"));
        Projectile& p = *made->GetComponent<Projectile>();
        p.Shoot(barrel, {1, 0, 0}, &shooter, 5);
        return p;
    }
    engine::GameObject& Shooter() {
        engine::GameObject& hero = engine::GameObject::Create("Hero");
        hero.GetTransform().SetPosition({-3, 0.5f, 0});
        return hero;
    }
    // Real seconds in frames of 1/120 s, whatever the time scale.
    void RunReal(float seconds) { Step(int(seconds * 120 + 0.5f)); }
};

TEST_F(PickupsTest, OneBulletCollectsTwoPickupsAndFliesOn) {
    const int gems = Var::GetGems(), hammers = Var::GetHammers();
    engine::GameObject& hero = Shooter();
    // Both pickups lie at y = 1 on the bullet's line, 2 and 4 units ahead, so one bullet has to
    // pass through the first to reach the second.
    Collectable& gem = Pickup(Type::Gems, {2, 1, 0});
    Collectable& hammer = Pickup(Type::Hammer, {4, 1, 0});
    const engine::Ref<Collectable> a(&gem), b(&hammer);
    Step(2);
    Projectile& bullet = Fire(hero, {0, 1, 0});
    const engine::Ref<Projectile> shot(&bullet);
    RunReal(0.1f);  // 5 units, both passed
    ASSERT_TRUE(a.Get() && b.Get());
    EXPECT_TRUE(gem.IsDone() && hammer.IsDone());
    EXPECT_TRUE(static_cast<Hittable&>(gem).done) << "one done flag, the hittable's, as the modifiers read it";
    EXPECT_FALSE(gem.IsColliderOn()) << "a second bullet cannot hit it";
    EXPECT_FALSE(gem.GetComponent<engine::Rigidbody>());
    EXPECT_TRUE(shot.Get() && shot->IsActive()) << "the bullet is not used up";
    // With the 0.1 s before, this makes 1.3 s, enough for both one-second flights to end.
    RunReal(1.2f);
    EXPECT_FALSE(a.Get());
    EXPECT_FALSE(b.Get());
    EXPECT_EQ(Var::GetGems(), gems + 1);
    EXPECT_EQ(Var::GetHammers(), hammers + 1);
}

TEST_F(PickupsTest, TheFlightTakesOneSecondOfRealTimeEvenAtAHundredthOfTheTimeScale) {
    const int keys = Var::GetKeys();
    engine::GameObject& hero = Shooter();
    Collectable& key = Pickup(Type::Key, {2, 1, 0});
    const engine::Ref<Collectable> ref(&key);
    Step(2);
    engine::Time::SetTimeScale(0.01f);
    Projectile& bullet = Fire(hero, {0, 1, 0});
    // The hit is delivered by hand: at a hundredth of the time scale the bullet covers about half
    // a unit a second and would not reach x = 2 during the test.
    key.OnHit(bullet);
    RunReal(0.9f);
    ASSERT_TRUE(ref.Get());
    // At 0.9 s the pickup is still in flight, and the credit waits for its arrival. The next 0.2 s
    // take it past the full second.
    EXPECT_EQ(Var::GetKeys(), keys);
    EXPECT_NEAR(key.GetTransform().LocalScale().x, 0.75f, 0.05f) << "shrunk on real time too";
    RunReal(0.2f);
    EXPECT_FALSE(ref.Get());
    EXPECT_EQ(Var::GetKeys(), keys + 1);
}

TEST_F(PickupsTest, APickupWhoseShooterIsGoneIsStillCredited) {
    const int puzzles = Var::GetPuzzles();
    engine::GameObject& hero = Shooter();
    Collectable& piece = Pickup(Type::Puzzle, {2, 1, 0});
    const engine::Ref<Collectable> ref(&piece);
    Step(2);
    piece.OnHit(Fire(hero, {0, 1, 0}));
    RunReal(0.3f);
    // The shooter goes 0.3 s into the flight. Only 0.05 s more is run, far short of the full
    // second, so the pickup has to credit itself when it loses its target and not when the flight
    // would have ended.
    engine::Destroy(&hero);
    RunReal(0.05f);
    EXPECT_FALSE(ref.Get());
    EXPECT_EQ(Var::GetPuzzles(), puzzles + 1);
}

TEST_F(PickupsTest, EachTypeShowsItsModelAndCreditsItsCurrencyAndAnyOtherIsAGem) {
    struct Case { Type type; const char* model; int (*stored)(); };
    // Invalid and the out-of-range 9 are included to check the fallback: both must look like a gem
    // and be paid as one.
    const Case cases[] = {{Type::Gems, "collectable_gem", &Var::GetGems},
                          {Type::Invalid, "collectable_gem", &Var::GetGems},
                          {Type(9), "collectable_gem", &Var::GetGems},
                          {Type::Hammer, "collectable_hammer", &Var::GetHammers},
                          {Type::Key, "collectable_key", &Var::GetKeys},
                          {Type::Dice, "collectable_dice", &Var::GetDice},
                          {Type::Puzzle, "collectable_puzzle", &Var::GetPuzzles}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Collectable& pickup = Pickup(c.type, {0, 0, 0});
        ASSERT_EQ(pickup.GetTransform().ChildCount(), 1);
        EXPECT_EQ(pickup.GetTransform().GetChild(0)->GetGameObject().Name(), c.model);
        // Read anew for each case, because the first three rows all add to the same gem counter.
        const int before = c.stored();
        // Collect is called directly, so the credit is checked without a bullet or a flight.
        pickup.Collect(*pickup.GetComponent<TravelingObject>());
        EXPECT_EQ(c.stored(), before + 1);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
