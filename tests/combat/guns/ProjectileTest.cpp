// Projectiles: their flight limits, the hit dispatch by layer, ricochets and debris.
#include "GunFixture.h"
#include "combat/core/PhysicsEnvironment.h"
#include "combat/core/Threat.h"
#include "combat/hazards/Explosive.h"
#include "level/camera/PowerEvents.h"
#include "level/hero/Player.h"

namespace {

using engine::Vector3;

// Launches bullets of the fixture's template and checks where their flight ends and what they do
// to the things they meet. The numbers rest on a speed of 50 units per second, a reach of 7.5 and
// 120 steps a second, so a step moves a bullet about 0.42 units. Some tests let physics find the
// contact; others hand the collider to CheckCollisions, which isolates the hit rules from flight
// and from the layer table. The layer given to Fire tells a hero's bullet from an enemy's shot and
// from a warning miss. Objects that may be destroyed on the way are watched through a Ref.
class ProjectileTest : public GunFixture {
protected:
    // A bullet of the test template launched from `from` along `direction` by `owner`.
    Projectile& Fire(const Vector3& from, const Vector3& direction, engine::GameObject* owner = nullptr,
                     std::string_view layer = "PlayerProjectile", float damage = 5) {
        engine::GameObject& barrel = engine::GameObject::Create("Barrel");
        barrel.GetTransform().SetPosition(from);
        engine::GameObject* made = engine::Instantiate(bulletTemplate.get());
        // Set before Shoot, so the bullet is on its final layer from the moment it starts to move.
        engine::Layers::SetRecursively(*made, engine::Layers::NameToLayer(layer));
        Projectile& p = *made->GetComponent<Projectile>();
        p.Shoot(barrel, direction, owner, damage);
        return p;
    }
    // A box collider of `size` at `at` on `layer`.
    static engine::GameObject& Box(std::string_view name, const Vector3& at, std::string_view layer,
                                   const Vector3& size = {1, 1, 1}) {
        engine::GameObject& o = engine::GameObject::Create(name);
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::BoxCollider>().size = size;
        o.SetLayer(engine::Layers::NameToLayer(layer));
        return o;
    }
    static Threat& Enemy(const Vector3& at, int lives) {
        engine::GameObject& o = Box("Enemy", at, "Enemy");
        Threat& t = o.AddComponent<Threat>();
        t.lives = lives;
        return t;
    }
};

TEST_F(ProjectileTest, HarmlessPastItsFlyDistanceAndRemovedTwoSecondsAfterTwiceIt) {
    Projectile& p = Fire({0, 1, 0}, {1, 0, 0});
    const engine::Ref<Projectile> ref(&p);
    // The fraction is dropped: 16.8 becomes 16 steps, or about 6.7 units, still short of 7.5.
    Step(int(7.0f / 50 * 120));  // 7 units
    EXPECT_TRUE(p.IsActive());
    // 2 + 2 steps make 20 in all, about 8.3 units.
    Step(int(1.0f / 50 * 120) + 2);  // past 7.5
    EXPECT_FALSE(p.IsActive());
    // About 40 steps in all, or 16.7 units. The two seconds start when 15 is passed, a few steps
    // before this point.
    Step(int(7.5f / 50 * 120) + 2);  // past 15
    ASSERT_TRUE(ref.Get());
    // The few steps already gone add about 0.03 s, so this is still under 2 s; the 0.2 s that
    // follow go past it.
    Step(int(1.9f * 120));
    EXPECT_TRUE(ref.Get()) << "still there 1.9 s later";
    Step(int(0.2f * 120));
    EXPECT_FALSE(ref.Get());
}

TEST_F(ProjectileTest, AContactReportedPastItsReachIsHarmlessBeforeTheFrameNotices) {
    // A physics step can carry a bullet past its reach and report the contact before its frame
    // update turns it harmless: what it strikes there is not damaged.
    for (const float at : {7.4f, 7.6f}) {
        SCOPED_TRACE(at);
        Threat& enemy = Enemy({at, 1, 0}, 12);
        Projectile& p = Fire({0, 1, 0}, {1, 0, 0});
        // Moved by hand with no step in between, so the bullet has not yet had the update that
        // would turn it harmless. The hit itself must compare the distance with 7.5.
        p.GetTransform().SetPosition({at, 1, 0});
        p.CheckCollisions(*enemy.GetComponent<engine::Collider>());
        // At 7.4 the hit counts and 12 - 5 leaves 7; at 7.6 the lives stay at 12.
        EXPECT_EQ(enemy.lives, at < 7.5f ? 7 : 12);
        engine::Destroy(&enemy.GetGameObject());
    }
}

TEST_F(ProjectileTest, ABulletPassesThroughAndDamagesEachThreatOnce) {
    Threat& first = Enemy({2, 1, 0}, 12);
    Threat& second = Enemy({4, 1, 0}, 12);
    Projectile& p = Fire({0, 1, 0}, {1, 0, 0});
    const engine::Ref<Projectile> ref(&p);
    // Both threats, at 2 and 4, lie within these 5 units and within the reach of 7.5.
    Step(12);  // 5 units in 0.1 s
    EXPECT_EQ(first.lives, 7);
    EXPECT_EQ(second.lives, 7) << "it flew on to the next threat";
    ASSERT_TRUE(ref.Get());
    // Reports the same contact again, as physics may for a bullet still overlapping its target.
    p.CheckCollisions(*first.GetComponent<engine::Collider>());
    EXPECT_EQ(first.lives, 7) << "the same bullet never damages a threat twice";
    Projectile& other = Fire({0, 1, 0}, {1, 0, 0});
    other.CheckCollisions(*first.GetComponent<engine::Collider>());
    // 7 - 5: the memory of who was struck belongs to the bullet, not to the threat.
    EXPECT_EQ(first.lives, 2) << "another bullet does";
}

TEST_F(ProjectileTest, LevelGeometryEndsEvenAHarmlessBulletThatOtherwisePassesThrough) {
    // Wall and enemy stand far from the bullet, so the contacts reported by hand below are the
    // only ones.
    engine::GameObject& wall = Box("Wall", {20, 0, 0}, "Default");
    Threat& enemy = Enemy({30, 0, 0}, 5);
    Projectile& p = Fire({0, 0, 0}, {1, 0, 0});
    p.Deactivate();
    // The enemy comes first because the wall ends the bullet.
    p.CheckCollisions(*enemy.GetComponent<engine::Collider>());
    EXPECT_EQ(enemy.lives, 5);
    const engine::Ref<Projectile> ref(&p);
    p.CheckCollisions(*wall.GetComponent<engine::Collider>());
    // The removal takes effect with the step, not inside CheckCollisions.
    Step();
    EXPECT_FALSE(ref.Get());
}

TEST_F(ProjectileTest, TheHerosOwnBulletsNeverKillHimAndAnEnemyBulletDoes) {
    engine::GameObject& hero = Box("Hero", {5, 0, 0}, "Player", {1, 2, 1});
    Player& player = hero.AddComponent<Player>();
    engine::Collider& body = *hero.GetComponent<engine::Collider>();
    Fire({0, 0, 0}, {1, 0, 0}, &hero).CheckCollisions(body);
    EXPECT_TRUE(player.IsAlive()) << "the owner is never hit";
    Fire({0, 0, 0}, {1, 0, 0}, nullptr, "Projectile").CheckCollisions(body);
    EXPECT_FALSE(player.IsAlive());
    // The contacts above were reported by hand and did not pass through the layer table, so the
    // table is checked on its own here.
    const int player8 = engine::Layers::NameToLayer("Player");
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(engine::Layers::NameToLayer("Gun"), player8))
        << "warning misses and debris on Gun never reach the hero";
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(engine::Layers::NameToLayer("PlayerProjectile"), player8));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(engine::Layers::NameToLayer("Projectile"), player8));
}

// The window's enemy fires at the hero through the barrel and the crate in front of him: his shot
// and his warning miss set nothing off and are not stopped, so a player who never shoots is not
// saved by them; the hero's own bullet still sets the barrel off.
TEST_F(ProjectileTest, AnEnemysShotPassesBarrelsAndPropsOnItsWayToTheHero) {
    struct Case {
        const char* layer;
        bool fromHero;
        bool barrelGoesOff, heroShot;
    };
    const Case cases[] = {
        {"Projectile", false, false, true},  // an enemy's shot
        {"Gun", false, false, false},        // his warning miss: never the hero
        {"PlayerProjectile", true, true, false},
    };
    float lane = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        // Each case gets its own lane, 10 units up, so what is left of one case is out of the next
        // one's way.
        lane += 10;
        engine::GameObject& barrel = Box("Barrel", {2, lane, 0}, "Explodable");
        // A barrel that goes off is destroyed, so it is watched by a Ref; a null Ref or IsDone
        // both count as gone off below.
        const engine::Ref<Explosive> explosive(&barrel.AddComponent<Explosive>());
        engine::GameObject& prop = Box("Crate", {4, lane, 0}, "Default");
        // Kinematic, so the crate does not fall out of the line of fire during the steps.
        prop.AddComponent<engine::Rigidbody>().isKinematic = true;
        prop.AddComponent<PhysicsEnvironment>();
        engine::GameObject& hero = Box("Hero", {6, lane, 0}, "Player", {1, 2, 1});
        Player& player = hero.AddComponent<Player>();
        // Lets the new components start before the shot is fired at them.
        Step();
        if (c.fromHero) Fire({-3, lane, 0}, {1, 0, 0}, &hero, c.layer);
        else Fire({0, lane, 0}, {1, 0, 0}, nullptr, c.layer);
        Step(40);  // 16 units at 50 per second
        EXPECT_EQ(!explosive.Get() || explosive->IsDone(), c.barrelGoesOff) << "a barrel that went off is gone";
        EXPECT_EQ(!player.IsAlive(), c.heroShot);
    }
}

TEST_F(ProjectileTest, ARicochetPropTurnsTheBulletKeepingItsSpeedAndIsPushed) {
    // A slab turned 45 degrees about z: a bullet along +x leaves along +y or -y.
    engine::GameObject& prop = engine::GameObject::Create("Prop");
    prop.GetTransform().SetPosition({3, 0, 0});
    prop.GetTransform().SetRotation(engine::Quaternions::Euler(0, 0, 45));
    prop.AddComponent<engine::BoxCollider>().size = {0.2f, 3, 2};
    engine::Rigidbody& body = prop.AddComponent<engine::Rigidbody>();
    // Without gravity, any speed the prop has at the end comes from the bullet.
    body.useGravity = false;
    PhysicsEnvironment& env = prop.AddComponent<PhysicsEnvironment>();
    env.ricochet = true;
    Step();  // starts: the prop moves to its layer and the world knows it
    EXPECT_EQ(prop.Layer(), engine::Layers::NameToLayer("PhysicsEnvironment"));
    Projectile& p = Fire({0, 0, 0}, {1, 0, 0});
    const engine::Ref<Projectile> ref(&p);
    Step(10);  // 4 units: past the slab
    ASSERT_TRUE(ref.Get());
    const Vector3 v = p.GetRigidBody()->velocity();
    EXPECT_NEAR(glm::length(v), 50, 0.5f);
    // The slab's normal is (0.707, 0.707), so (1, 0) reflects to (1, 0) - 2 x 0.707 x (0.707,
    // 0.707) = (0, -1): the whole speed ends up in y. The sign is left open.
    EXPECT_NEAR(std::abs(v.y), 50, 1) << "turned by the surface";
    EXPECT_GT(glm::length(body.velocity()), 0) << "pushed by the bullet";
}

TEST_F(ProjectileTest, APropWithoutRicochetEndsTheBullet) {
    engine::GameObject& prop = Box("Prop", {3, 0, 0}, "Default");
    // Gravity is off so that the prop stays in the bullet's path.
    prop.AddComponent<engine::Rigidbody>().useGravity = false;
    prop.AddComponent<PhysicsEnvironment>();
    Step();
    Projectile& p = Fire({0, 0, 0}, {1, 0, 0});
    const engine::Ref<Projectile> ref(&p);
    Step(12);
    EXPECT_FALSE(ref.Get());
}

TEST_F(ProjectileTest, ABulletThatDoesNotVanishDropsAsDebris) {
    auto debris = BulletJson("Arrow");
    debris["components"][0]["destroyOnEnvHit"] = false;
    // Names the child added below. Its collider is disabled in the template, so the arrow flies
    // without a solid shape.
    debris["components"][0]["physicsCollider"] = "Solid";
    debris["children"].push_back(
        {{"name", "Solid"},
         {"components", engine::Json::array({{{"type", "BoxCollider"}, {"size", {0.1, 0.1, 0.5}}, {"enabled", false}}})}});
    // Fire reads the fixture's template when it is called, so the replacement has to be in place
    // before the shot.
    bulletTemplate = Make(debris);
    engine::GameObject& wall = Box("Wall", {3, 0, 0}, "Default");
    Projectile& p = Fire({0, 0, 0}, {1, 0, 0});
    engine::GameObject& arrow = p.GetGameObject();
    const engine::Ref<engine::GameObject> ref(&arrow);
    p.CheckCollisions(*wall.GetComponent<engine::Collider>());
    // The hero ignores the Gun layer, so a dropped arrow cannot touch him.
    EXPECT_EQ(arrow.Layer(), engine::Layers::NameToLayer("Gun"));
    EXPECT_TRUE(arrow.GetComponent<engine::Rigidbody>()->useGravity);
    Step(2);
    // The Projectile component goes while its object stays, so `p` must not be used from here on;
    // `arrow` and `ref` follow the object.
    EXPECT_FALSE(arrow.GetComponent<Projectile>()) << "no more hits";
    // With the 2 steps before, this is about 4.9 s; the next 0.2 s bring it past 5, when the
    // debris is removed.
    Step(int(4.9f * 120));
    EXPECT_TRUE(ref.Get());
    Step(int(0.2f * 120));
    EXPECT_FALSE(ref.Get());
}

TEST_F(ProjectileTest, ThePowerMakesEveryBulletInFlightHarmless) {
    Projectile& a = Fire({0, 0, 0}, {1, 0, 0});
    Projectile& b = Fire({0, 1, 0}, {1, 0, 0});
    // The event is static and is given no bullet, so the bullets in flight have to be listening to
    // it themselves.
    PowerEvents::OnPowerActivated.Invoke();
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST_F(ProjectileTest, TheTrailStaysBehindAndShrinksAway) {
    Projectile& p = Fire({0, 0, 0}, {1, 0, 0});
    engine::Transform* trail = p.GetTransform().Find("Trail");
    ASSERT_TRUE(trail);
    const engine::Ref<engine::Transform> ref(trail);
    // A child is destroyed with its parent, so the trail has to be detached in this same call to
    // outlive the bullet.
    p.DestroyObject(0);
    EXPECT_EQ(trail->Parent(), nullptr);
    // It stops emitting, so what is left can shrink and not grow; the object is gone within 0.25
    // s.
    EXPECT_FALSE(trail->GetGameObject().GetComponent<engine::TrailRenderer>()->emitting);
    Step(int(0.25f * 120));
    EXPECT_FALSE(ref.Get());
}

}  // namespace
