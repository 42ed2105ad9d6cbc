// Human enemies: what a hit takes and shows, the boss rules, explosions, a death announced once,
// the ragdoll and its impulse, dropped guns, the winter gift and the power kill's default effect.
#include "EnemyFixture.h"
#include "combat/core/GlobalEffects.h"
#include "combat/core/Gun.h"
#include "combat/enemies/DroppableItem.h"
#include "combat/hazards/Explosive.h"
#include "combat/kills/KillEffects.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/Tracker.h"
#include "screens/UIController.h"
#include "screens/header/UIBossHealth.h"

namespace {

using engine::Vector3;

// The tests follow an enemy from the first hit to the removal of its body, using the makers and
// counters of the shared fixture. Most hand a bullet straight to Damage with a chosen collider;
// one lets a bullet really fly through the physics. Immediate results, such as lives, events and
// the dropped parts, are read right after the call, while flashes, impulses and timed removals are
// read after stepping. The counters run on through a whole test, so table-driven cases reset them
// or compare differences.
class HumanEnemyTest : public EnemyFixture {};

// A head shot takes the bullet's damage times the multiplier, but at least the damage itself: 10 -
// 1 x 1.2 = 8.8, while 0.5 still takes a full life and leaves 9. The headshot event needs a
// multiplier that really adds damage, so 1.0 and 0.5 raise none.
TEST_F(HumanEnemyTest, BossHeadShotsFollowTheMultiplier) {
    struct Case {
        const char* name;
        float multiplier;
        const char* part;
        float livesAfter;
        int headshotEvents;
    };
    const Case cases[] = {
        {"head, 1.2", 1.2f, "Head", 8.8f, 1},
        {"head, 1.0: no feedback", 1.0f, "Head", 9.0f, 0},
        {"head, 0.5: never below the base", 0.5f, "Head", 9.0f, 0},
        {"body, 1.2", 1.2f, "Spine_2", 9.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The multiplier is in place before the boss is made and hit, so each round is judged by
        // its own value.
        SetRemote([&](VorlixKitGameConfig& r) { r.boss_headhshot_multiplier = c.multiplier; });
        HumanEnemy& boss = MakeEnemy(EnemyCategory::Boss, 10);
        // The counter is cleared for each row because an earlier row may have raised the event.
        // The kill counter can stay, as no boss dies here.
        headshotEvents = 0;
        EXPECT_TRUE(boss.Damage(Bullet(1), Part(boss, c.part)));
        EXPECT_NEAR(boss.lives, c.livesAfter, 1e-5f);
        EXPECT_EQ(headshotEvents, c.headshotEvents) << "raised though the boss lives";
        EXPECT_TRUE(boss.IsAlive());
        EXPECT_TRUE(boss.IsStaggered());
        EXPECT_EQ(kills, 0);
    }
}

TEST_F(HumanEnemyTest, EveryStruckEnemyFlashesItsRimAndTheFlashFades) {
    struct Case {
        const char* name;
        float lives;
        const char* part;
    };
    const Case cases[] = {
        {"survives the hit", 3, "Spine_2"},
        {"killed by a body shot", 1, "Spine_2"},
        {"killed by a head shot", 1, "Head"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HumanEnemy& enemy = MakeEnemy(EnemyCategory::Default, c.lives);
        // The material is held from before the hit. The flash writes into this same object, so the
        // later reads see both the change and the way back, even after the enemy has died.
        const std::shared_ptr<engine::Material> body = enemy.GetMeshRenderer()->SharedMaterial();
        ASSERT_TRUE(body);
        const engine::Color rim = body->GetColor("_ThirdRimColor");
        const float amount = body->GetFloat("_ThirdRimAmount");
        // If the rim were already white, the check for the flash would pass without any flash, so
        // this has to hold first.
        ASSERT_LT(rim.g, 0.9f) << "the enemy's own rim is not white";
        enemy.Damage(Bullet(1), Part(enemy, c.part));
        Step(3);  // inside the flash's 0.1 s hold
        const engine::Color lit = body->GetColor("_ThirdRimColor");
        EXPECT_NEAR(lit.g, 1, 1e-3f) << "white over the whole body";
        EXPECT_NEAR(body->GetFloat("_ThirdRimAmount"), 0, 1e-3f);
        // Another 30 frames, half a second, outlast the hold and the fade, so colour and amount
        // must be back at the values saved above.
        Step(30);
        EXPECT_NEAR(body->GetColor("_ThirdRimColor").g, rim.g, 1e-3f) << "back to its own rim";
        EXPECT_NEAR(body->GetFloat("_ThirdRimAmount"), amount, 1e-3f);
    }
}

TEST_F(HumanEnemyTest, TheBossBarFillsAtTheFirstAppearanceOnlyAndDropsByEachHit) {
    // The smallest UI that serves the test: a controller with one inactive boss bar below it. The
    // bar is found by its headerType, and as it starts inactive, its activity later shows that the
    // boss switched it on.
    const engine::Json ui = {
        {"name", "UI"},
        {"components", engine::Json::array({{{"type", "UIController"}}})},
        {"children", engine::Json::array({{{"name", "BossBar"},
                                           {"active", false},
                                           {"transform", {{"type", "RectTransform"}}},
                                           {"components", engine::Json::array({{{"type", "UIBossHealth"},
                                                                                {"headerType", int(Headers::BossHealth)}}})}}})}};
    auto made = engine::Template::FromJson(ui, "test/ui");
    ASSERT_TRUE(made);
    engine::Instantiate(made.get());
    // The cast gives null both when no such header is found and when it is of another type, and
    // the next line stops the test in either case.
    auto* bar = dynamic_cast<UIBossHealth*>(UIController::Instance()->GetHeader(Headers::BossHealth));
    ASSERT_TRUE(bar);
    HumanEnemy& boss = MakeEnemy(EnemyCategory::Boss, 10);
    boss.Appear();
    EXPECT_TRUE(bar->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(bar->_maxHealth, 10);
    boss.Damage(Bullet(1), Part(boss, "Head"));
    // No config was edited here, so the figure also rests on the built-in multiplier: 10 - 1 x 1.2
    // = 8.8.
    EXPECT_NEAR(bar->_health, 8.8f, 1e-5f) << "the bar drops by the hit's damage";
    // A refill would put the bar back to 10 although the boss has 8.8 lives left, so the second
    // appearance must leave both values alone.
    boss.Appear();
    EXPECT_NEAR(bar->_health, 8.8f, 1e-5f) << "a later window does not refill it";
    EXPECT_FLOAT_EQ(bar->_maxHealth, 10);
    HumanEnemy& grunt = MakeEnemy(EnemyCategory::Default, 3);
    grunt.Appear();
    grunt.Damage(Bullet(1), Part(grunt, "Spine_2"));
    EXPECT_NEAR(bar->_health, 8.8f, 1e-5f) << "an ordinary enemy leaves the bar alone";
}

TEST_F(HumanEnemyTest, AKillingHeadShotAnnouncesOnceAndThrowsTheHead) {
    HumanEnemy& enemy = MakeEnemy();
    Projectile& bullet = Bullet(1, {1, 0, 0});
    // The multiplier is set before the hit, because the impulse is given as part of the death.
    bullet.SetForceMultiplier(2);
    engine::Collider& head = Part(enemy, "Head");
    enemy.Damage(bullet, head);
    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(headshotEvents, 1);
    EXPECT_EQ(Tracker::TotalKills(Tracker::kills), 1);
    EXPECT_FALSE(head.attachedRigidbody()->isKinematic) << "the ragdoll falls";
    // The velocity is read only after a physics step. An impulse of 300 on a mass of 3 gives 100
    // at first, so the limit of 50 leaves room for what the joints and the damping take away.
    Step();
    EXPECT_GT(head.attachedRigidbody()->velocity().x, 50.0f) << "impulse 150 x 2 along the bullet on a body of 3";
    EXPECT_FALSE(enemy.HasGun()) << "the guns were dropped";
}

TEST_F(HumanEnemyTest, OneBulletThroughSeveralCollidersDamagesOnce) {
    HumanEnemy& enemy = MakeEnemy(EnemyCategory::Default, 5);
    // The real dispatch: a bullet crossing both arms and the chest at shoulder height.
    Projectile& bullet = Bullet(1, {1, 0, 0});
    // At 20 units a second, 30 frames carry the bullet 10 units, from x = -2 right through the
    // enemy at 0 and out on the other side.
    bullet.speed = 20;
    bullet.GetTransform().SetPosition({-2, 1.45f, 0.1f});
    // The body has a position of its own, so it is moved as well; otherwise the physics could
    // start the flight from the old place.
    if (engine::Rigidbody* body = bullet.GetRigidBody()) body->SetPosition({-2, 1.45f, 0.1f});
    bullet.MoveTowards({1, 0, 0});
    Step(30);
    EXPECT_FLOAT_EQ(enemy.lives, 4);
    EXPECT_EQ(enemy.GetLastProjectile(), &bullet);
    // Handed over again by hand, on yet another collider: still once.
    EXPECT_FALSE(enemy.Damage(bullet, Part(enemy, "Head")));
    EXPECT_FLOAT_EQ(enemy.lives, 4);
}

TEST_F(HumanEnemyTest, ExplosionsTakeAShareOfABossAndTheirDamageFromOthers) {
    engine::GameObject& blast = engine::GameObject::Create("Barrel");
    Explosive& explosive = blast.AddComponent<Explosive>();
    HumanEnemy& boss = MakeEnemy(EnemyCategory::Boss, 10);
    HumanEnemy& grunt = MakeEnemy(EnemyCategory::Default, 1, Variant(), 0, {3, 0, 0});
    HumanEnemy& tough = MakeEnemy(EnemyCategory::Default, 7, Variant(), 0, {-3, 0, 0});
    // Each explosion takes a fifth of the boss's starting lives, not of what remains: 8, 6, 4, 2.
    // The fifth one then brings him to 0.
    for (int i = 1; i <= 4; ++i) {
        boss.Damage(explosive);
        EXPECT_FLOAT_EQ(boss.lives, 10 - 2.0f * i);
    }
    EXPECT_TRUE(boss.IsStaggered());
    boss.Damage(explosive);
    EXPECT_FALSE(boss.IsAlive()) << "the fifth explosion kills";
    grunt.Damage(explosive);
    EXPECT_FALSE(grunt.IsAlive());
    // Others lose the explosive's own damage, so 7 lives leave 2 and the enemy survives staggered,
    // while the grunt with 1 life dies.
    tough.Damage(explosive);
    EXPECT_FLOAT_EQ(tough.lives, 2) << "the explosive's damage, 5";
    EXPECT_TRUE(tough.IsStaggered());
    // The boss and the grunt; the tough one lives.
    EXPECT_EQ(kills, 2);
    // The reference turns empty once the enemy is destroyed, so it can be asked after the wait.
    // The 16 seconds go past the 15 after which a body killed by a bullet is removed.
    const engine::Ref<HumanEnemy> body(&grunt);
    Step(int(16 * 60));
    EXPECT_TRUE(body.Get()) << "a body killed by an explosion stays";
}

TEST_F(HumanEnemyTest, EveryLaterHitOnTheDeadIsIgnored) {
    HumanEnemy& enemy = MakeEnemy();
    engine::GameObject& blast = engine::GameObject::Create("Barrel");
    Explosive& explosive = blast.AddComponent<Explosive>();
    enemy.Damage(Bullet(1), Part(enemy, "Spine_2"));
    // The dead enemy refuses the hit, so even a bullet in the head raises no headshot event, and
    // the checks below find the counts of the first death.
    EXPECT_FALSE(enemy.Damage(Bullet(1), Part(enemy, "Head")));
    enemy.Damage(explosive);
    enemy.Kill();
    enemy.PowerKill();
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(headshotEvents, 0);
    EXPECT_EQ(Tracker::TotalKills(Tracker::kills), 1);
    const engine::Ref<HumanEnemy> body(&enemy);
    // 14.5 s and then one second more enclose the removal at 15 s: still there before it, gone
    // after it.
    Step(int(14.5f * 60));
    EXPECT_TRUE(body.Get());
    Step(int(1 * 60));
    EXPECT_FALSE(body.Get()) << "a body killed by a bullet goes 15 s later";
}

TEST_F(HumanEnemyTest, APowerKillWithNoEffectOfItsOwnPlaysTheKillsDefault) {
    HumanEnemy& enemy = MakeEnemy();
    enemy.PowerKill();
    EXPECT_FALSE(enemy.IsAlive());
    // The effect is found as a component on the enemy itself, so it shows which kill effect was
    // used without waiting for it to play.
    EXPECT_NE(enemy.GetComponent<ThanosKillEffect>(), nullptr) << "the boot gives the enemies the kills' ash";
}

TEST_F(HumanEnemyTest, DroppedGunsFallOnTheEnvironmentLayer) {
    HumanEnemy& enemy = MakeEnemy(EnemyCategory::Default, 1, Variant(WeaponType::Pistol, WeaponType::Pistol));
    // The references are taken before the hit, because the enemy lets go of its guns at its death
    // and they could no longer be asked from it.
    const engine::Ref<engine::Transform> right(enemy.GetRightGun()), left(enemy.GetLeftGun());
    ASSERT_TRUE(right.Get() && left.Get());
    enemy.Damage(Bullet(1), Part(enemy, "Spine_2"));
    // Without a parent the gun no longer follows the hand and falls by its own body.
    EXPECT_EQ(right->Parent(), nullptr);
    EXPECT_EQ(right->GetGameObject().Layer(), engine::Layers::NameToLayer("Environment"));
    engine::Rigidbody* body = right->GetGameObject().GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(body) << "a dropped gun falls";
    EXPECT_FALSE(body->isKinematic);
    Step(int(10.2f * 60));
    EXPECT_FALSE(right.Get()) << "gone 10 s after the drop";
    EXPECT_FALSE(left.Get());
}

TEST_F(HumanEnemyTest, GiftsHangOnBonesAndFallWithTheEnemy) {
    auto gift = [] { return &engine::GameObject::Create("Gift").AddComponent<DroppableItem>(); };
    HumanEnemy& second = MakeEnemy(EnemyCategory::Default, 1, Variant(), 1);
    DroppableItem* item = gift();
    ASSERT_TRUE(second.AddDroppablle(0, *item));
    EXPECT_EQ(item->GetTransform().Parent(), second.GetBone(0));
    EXPECT_FLOAT_EQ(item->GetTransform().LocalScale().x, 1.1f) << "bone 0 of variant 1";
    // Valid bones run from 0 to size - 1, so the size itself is the first index refused, and -1 is
    // refused at the lower end. The gift is then not attached.
    EXPECT_FALSE(second.AddDroppablle(int(second.GetBoneList().size()), *gift())) << "a bone past the end";
    EXPECT_FALSE(second.AddDroppablle(-1, *gift()));
    // The same bone on variant 2 leaves the gift at its own size, so the 1.1 above belongs to the
    // pair of variant and bone and not to the bone alone.
    HumanEnemy& other = MakeEnemy(EnemyCategory::Default, 1, Variant(), 2);
    DroppableItem* plain = gift();
    ASSERT_TRUE(other.AddDroppablle(0, *plain));
    EXPECT_FLOAT_EQ(plain->GetTransform().LocalScale().x, 1.0f);
    HumanEnemy& boss = MakeEnemy(EnemyCategory::Boss, 10, Variant(), 1);
    // Variant and bone are the ones that worked for the ordinary enemy, so the refusal comes from
    // the category.
    EXPECT_FALSE(boss.AddDroppablle(0, *gift()));
    second.Damage(Bullet(1), Part(second, "Spine_2"));
    EXPECT_EQ(item->GetTransform().Parent(), nullptr) << "dropped at the death";
}

TEST_F(HumanEnemyTest, BloodOnlyWhenSwitchedOnAndNotWithTheFestiveGun) {
    // Blood is recognised as a particle system at the root of the scene. Effects hung on other
    // objects are not counted.
    auto drops = [] {
        int n = 0;
        for (engine::GameObject* o : engine::SceneManager::ActiveScene().RootObjects())
            if (o->GetComponent<engine::ParticleSystem>() && !o->IsDestroying()) ++n;
        return n;
    };
    struct Case {
        const char* name;
        // The second value only matters while the festive gun is selected: with the pistol, row
        // two still bleeds although it is 1.
        int blood, noBloodWithEvent;
        WeaponType selected;
        int drops;
    };
    const Case cases[] = {
        {"off by default", 0, 1, WeaponType::Pistol, 0},
        {"on", 1, 1, WeaponType::Pistol, 1},
        {"on, festive gun", 1, 1, WeaponType::bundle_christmas, 0},
        {"on, festive gun, event allows blood", 1, 0, WeaponType::bundle_christmas, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRemote([&](VorlixKitGameConfig& r) {
            r.blood_enabled = c.blood;
            r.christmas_event_no_blood_with_event_items = c.noBloodWithEvent;
        });
        Var::SetInt(Var::selected_weapon, int(c.selected));
        // The difference is compared and not the total, because no frame runs between the rows and
        // the effects of earlier rows are still in the scene.
        const int before = drops();
        GlobalEffects::SpawnBloodEffect({0, 1, 0}, {1, 0, 0}, false);
        EXPECT_EQ(drops() - before, c.drops);
    }
    // The first error is read only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
