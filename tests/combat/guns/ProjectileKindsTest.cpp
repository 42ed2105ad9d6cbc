// The kinds of projectile: the violet split, the yellow pair with its homing bullet and the
// homing choice, the orange mind control, the enemy-only bullet, and the rocket's blast.
#include "GunFixture.h"
#include "combat/enemies/HumanEnemy.h"
#include "combat/projectiles/GuidingProjectile.h"
#include "combat/projectiles/OnlyEnemyProjectile.h"
#include "combat/projectiles/OrangeProjectile.h"
#include "combat/projectiles/RocketHitEffect.h"
#include "combat/projectiles/VioletProjectile.h"
#include "combat/projectiles/YellowProjectile.h"
#include "engine/data/Resources.h"
#include "level/hero/Player.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"

namespace {

using engine::Vector3;

// Makes a bullet template for each projectile type out of the fixture's JSON and checks what sets
// that type apart. Where the outcome of a hit matters, a test passes the target's collider to
// CheckCollisions itself, without waiting for physics; where flight or removal matters, it steps
// time. HeroInPattern provides a hero inside a path segment, and enemies placed under that segment
// are the ones the homing and orange bullets can find. Damage is 5 throughout, so an enemy's lives
// decide whether a hit kills or wounds.
class ProjectileKindsTest : public GunFixture {
protected:
    // A bullet template of `kind` with `fields`, a trigger on a body without gravity.
    std::shared_ptr<engine::Template> Kind(const std::string& kind, engine::Json fields = engine::Json::object()) {
        engine::Json json = BulletJson("Test" + kind);
        fields["type"] = kind;
        // The first component is replaced whole and not merged, so values the stock bullet had
        // there are gone unless `fields` gives them again.
        json["components"][0] = fields;
        templates_.push_back(Make(json));
        return templates_.back();
    }
    Projectile& Fire(const std::shared_ptr<engine::Template>& kind, const Vector3& from, const Vector3& direction,
                     engine::GameObject* owner = nullptr, float damage = 5) {
        engine::GameObject& barrel = engine::GameObject::Create("Barrel");
        barrel.GetTransform().SetPosition(from);
        engine::GameObject* made = engine::Instantiate(kind.get());
        // The template's own layer is overridden on the bullet and its children, so these count as
        // bullets from the hero's side.
        engine::Layers::SetRecursively(*made, engine::Layers::NameToLayer("PlayerProjectile"));
        Projectile& p = *made->GetComponent<Projectile>();
        p.Shoot(barrel, direction, owner, damage);
        return p;
    }
    // The shipped enemy with `lives`, standing at `at`, under `parent` when given.
    static HumanEnemy& Enemy(const Vector3& at, float lives, engine::Transform* parent = nullptr) {
        HumanEnemy& enemy = BareEnemy(at, parent);
        enemy.SetLives(lives);
        return enemy;
    }
    static engine::Collider& Body(HumanEnemy& enemy) { return *enemy.GetComponentInChildren<engine::Collider>(); }
    // A hero in a pattern of one segment, and that segment to put enemies under.
    engine::Transform& HeroInPattern() {
        engine::GameObject& pattern = engine::GameObject::Create("Pattern");
        PathSegmentSet& set = pattern.AddComponent<PathSegmentSet>();
        engine::GameObject& segment = engine::GameObject::Create("Segment", &pattern.GetTransform());
        segment.AddComponent<PathSegment>();
        engine::GameObject& hero = engine::GameObject::Create("Hero");
        hero.SetTag("Player");
        Player& player = hero.AddComponent<Player>();
        player.SetPath({&set}, 0);
        player.StartModifiers(segment.GetComponent<PathSegment>());  // he enters the pattern
        return segment.GetTransform();
    }
    // Keeps the templates alive for the whole test, even when a caller passes Kind(...) straight
    // to Fire and holds no handle of its own.
    std::vector<std::shared_ptr<engine::Template>> templates_;
};

TEST_F(ProjectileKindsTest, AVioletBulletSplitsInFourOnAKillAndNotOnAWound) {
    auto split = Kind("Projectile");
    auto violet = Kind("VioletProjectile");
    // Damage 5 kills the enemy with 1 life and only wounds the one with 100.
    for (const bool kills : {true, false}) {
        SCOPED_TRACE(kills ? "kill" : "wound");
        HumanEnemy& enemy = Enemy({3, 0, 0}, kills ? 1 : 100);
        auto& p = static_cast<VioletProjectile&>(Fire(violet, {0, 1, 0}, {1, 0, 0}));
        // Set after the launch, which is early enough because the split happens at the hit.
        p.splitProjectile = split;
        // Counted anew in each pass: the violet bullet itself is included, and so are bullets left
        // from the pass before.
        const std::size_t before = Bullets().size();
        p.CheckCollisions(Body(enemy));
        const std::vector<Projectile*> after = Bullets();
        if (!kills) {
            EXPECT_EQ(after.size(), before);
            continue;
        }
        ASSERT_EQ(after.size(), before + 4);
        std::vector<float> angles;
        // New bullets come after the old ones in the list, so those from index `before` on are the
        // split.
        for (std::size_t i = before; i < after.size(); ++i) {
            const Vector3 v = after[i]->GetRigidBody()->velocity();
            // The violet bullet flew along +x, which is 0 degrees, so these angles are also the
            // offsets from its flight. Rounding removes float noise, and the order compared is the
            // order of creation.
            angles.push_back(std::round(glm::degrees(std::atan2(v.y, v.x))));
            // Each part carries the full 5, not a quarter of it.
            EXPECT_EQ(after[i]->GetDamage(), 5);
            EXPECT_EQ(after[i]->GetParent(), nullptr);
        }
        EXPECT_EQ(angles, (std::vector<float>{-45, 45, -90, 90}));
        const std::size_t now = Bullets().size();
        p.CheckCollisions(Body(enemy));
        EXPECT_EQ(Bullets().size(), now) << "a hit on a dead enemy does not split";
    }
}

TEST_F(ProjectileKindsTest, HomingPicksTheClosestTheFurthestOrARandomLivingEnemy) {
    HumanEnemy& near = Enemy({3, 0, 0}, 1);
    HumanEnemy& far = Enemy({5, 0, 0}, 1);
    HumanEnemy& dead = Enemy({1, 0, 0}, 1);
    // The dead enemy is at distance 1, nearer than the living ones at 3 and 5, and first in the
    // list. A search that forgot to skip the dead would return it.
    dead.Kill();
    const std::vector<HumanEnemy*> all{&dead, &near, &far};
    using Search = GuidingProjectile::Search;
    EXPECT_EQ(GuidingProjectile::PickTarget(all, Search::Closest, {0, 0, 0}), &near);
    EXPECT_EQ(GuidingProjectile::PickTarget(all, Search::Furthest, {0, 0, 0}), &far);
    // The choice is random, so it is drawn ten times. If the dead one had an equal chance among
    // three, ten draws would miss it only about 2 times in 100.
    for (int i = 0; i < 10; ++i) EXPECT_NE(GuidingProjectile::PickTarget(all, Search::Random, {0, 0, 0}), &dead);
    EXPECT_EQ(GuidingProjectile::PickTarget({&dead}, Search::Closest, {0, 0, 0}), nullptr);
    // The midpoint of the two ends is (2, 0, 1). It moves 0.75 in y, across the line of flight,
    // and z is set to 0, giving (2, 0.75, 0).
    const Vector3 bend = GuidingProjectile::BendPoint({0, 0, 0}, {4, 0, 2}, 1);
    EXPECT_NEAR(glm::distance(bend, Vector3(2, 0.75f, 0)), 0, 1e-5f) << "0.75 to the side, z at 0";
}

TEST_F(ProjectileKindsTest, AYellowShotIsAStraightBulletAndAHomingOneThatReachesTheEnemy) {
    engine::Transform& segment = HeroInPattern();
    HumanEnemy& enemy = Enemy({4, 2, 0}, 100, &segment);
    auto homing = Kind("GuidingProjectile");
    auto yellow = Kind("YellowProjectile");
    // Made by hand and not through Fire, because guidingBullet has to be set before Shoot, which
    // launches the homing bullet in the same call.
    auto& p = static_cast<YellowProjectile&>(*engine::Instantiate(yellow.get())->GetComponent<Projectile>());
    p.guidingBullet = homing;
    engine::GameObject& barrel = engine::GameObject::Create("Barrel");
    p.Shoot(barrel, {1, 0, 0}, nullptr, 5);
    ASSERT_EQ(Bullets().size(), 2u);
    // The straight bullet existed first, so the homing one is second in the list.
    Projectile* guided = Bullets()[1];
    EXPECT_EQ(glm::length(guided->GetRigidBody()->velocity()), 0) << "the path moves it, not its body";
    const float before = enemy.lives;
    // 5 units at 6.25 per second take 0.8 s; 240 steps are 2 s, so there is time to spare.
    Step(240);  // the path of about 5 units at 6.25 per second
    EXPECT_LT(enemy.lives, before) << "the homing bullet struck it";
}

TEST_F(ProjectileKindsTest, AHomingBulletWithNoLivingEnemyGoesAtOnce) {
    HeroInPattern();
    Projectile& p = Fire(Kind("GuidingProjectile"), {0, 0, 0}, {1, 0, 0});
    // The plain reference dangles once the bullet is destroyed, so its end is read through a Ref,
    // which then gives null.
    const engine::Ref<Projectile> ref(&p);
    Step();
    EXPECT_FALSE(ref.Get());
}

TEST_F(ProjectileKindsTest, AnOrangeBulletTurnsAnEnemyOnAnotherAndDamagesTheLastOne) {
    engine::Transform& segment = HeroInPattern();
    HumanEnemy& struck = Enemy({3, 0, 0}, 10, &segment);
    HumanEnemy& other = Enemy({6, 0, 0}, 10, &segment);
    auto orange = Kind("OrangeProjectile");
    Projectile& first = Fire(orange, {0, 1, 0}, {1, 0, 0});
    first.CheckCollisions(Body(struck));
    EXPECT_EQ(struck.lives, 10) << "no damage while another enemy lives";
    // Leaves the struck enemy as the only living one in the segment, which is the case where
    // turning it has no target.
    other.Kill();
    // A new bullet, so that nothing the first one remembers about this enemy can affect the
    // result.
    Projectile& second = Fire(orange, {0, 1, 0}, {1, 0, 0});
    second.CheckCollisions(Body(struck));
    EXPECT_LT(struck.lives, 10) << "with no other living enemy it damages as usual";
}

TEST_F(ProjectileKindsTest, AnEnemyOnlyBulletFliesHalfAsFarAndPassesTheHeroAndHittables) {
    auto only = Kind("OnlyEnemyProjectile");
    Projectile& p = Fire(only, {0, 1, 0}, {1, 0, 0}, nullptr);
    // Half of the 7.5 units an ordinary bullet reaches.
    EXPECT_FLOAT_EQ(p.flyDistance, 3.75f);
    engine::GameObject& hero = engine::GameObject::Create("Hero");
    hero.SetLayer(engine::Layers::NameToLayer("Player"));
    Player& player = hero.AddComponent<Player>();
    hero.AddComponent<engine::BoxCollider>();
    // The bullet has no owner, so it is the projectile's type that spares him and not the rule
    // that an owner is never hit.
    p.CheckCollisions(*hero.GetComponent<engine::Collider>());
    EXPECT_TRUE(player.IsAlive());
    HumanEnemy& enemy = Enemy({3, 0, 0}, 10);
    p.CheckCollisions(Body(enemy));
    // 10 - 5: the bullet that just passed the hero is still live and does its full damage.
    EXPECT_EQ(enemy.lives, 5);
}

TEST_F(ProjectileKindsTest, ARocketSetsOffItsBlastWhereItStrikesGeometry) {
    const std::shared_ptr<engine::Template> blast = Make({{"name", "Blast"}});
    auto rocket = Kind("Projectile");
    Projectile& p = Fire(rocket, {0, 1, 0}, {1, 0, 0});
    // Added after the launch but before the hit, since the blast is set off by the strike.
    RocketHitEffect& effect = p.GetGameObject().AddComponent<RocketHitEffect>();
    effect.effect = blast;
    engine::GameObject& wall = engine::GameObject::Create("Wall");
    wall.AddComponent<engine::BoxCollider>();
    wall.SetLayer(engine::Layers::NameToLayer("Default"));
    p.CheckCollisions(*wall.GetComponent<engine::Collider>());
    int blasts = 0;
    // The comparison counts as 0 or 1, so the sum is the number of root objects named Blast.
    // Exactly one rules out a blast set off twice.
    for (engine::GameObject* o : engine::SceneManager::ActiveScene().RootObjects()) blasts += o->Name() == "Blast";
    EXPECT_EQ(blasts, 1);
}

}  // namespace
