// Kill methods on bullets: the exploding bullet on a surviving boss, the implosion on a survivor,
// stuck bullets dropped by a burst, the cone that only takes plain enemies, and the shipped guns
// whose bullets explode, stick or burst.
#include "HazardFixture.h"
#include "combat/core/Gun.h"
#include "combat/kills/KillEffects.h"
#include "combat/kills/KillMethods.h"
#include "combat/pickups/CollectKill.h"

namespace {

using engine::GameObject;
using engine::Json;
using engine::Vector3;

// These tests call the kill entry points directly instead of waiting for a collision, then step
// the world and look at what is left of bullet, body and effects. Whether a body survives is set
// by the health given to MakeEnemy against the bullet's damage: 10 against 1 survives, 1 against 1
// dies.
class KillsTest : public HazardFixture {
protected:
    // A still bullet of `damage` carrying the extra components.
    Projectile& Carrying(Json extra, float damage = 1, bool impale = false, GameObject* shooter = nullptr) {
        // Speed 0 and no gravity keep the bullet where a test puts it, so nothing happens to it
        // between the shot and the explicit KillEnemy call.
        Json components = Json::array({{{"type", "Projectile"}, {"speed", 0}, {"impale", impale}},
                                       {{"type", "Rigidbody"}, {"useGravity", false}},
                                       {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.05}}});
        for (Json& c : extra) components.push_back(std::move(c));
        templates_.push_back(engine::Template::FromJson(Json{{"name", "KillBullet"}, {"components", components}}, "test/kill"));
        engine::GameObject* made = engine::Instantiate(templates_.back().get());
        if (!made) ADD_FAILURE() << (errors.empty() ? "no bullet" : errors.back());
        Projectile& p = *made->GetComponent<Projectile>();
        p.Shoot(GameObject::Create("Barrel"), {1, 0, 0}, shooter, damage);
        // Set after Shoot, so this is the position that stands; it is far below the scene, where
        // the bullet touches nothing by itself. A test that needs the hit to happen at the body
        // moves it again.
        p.GetTransform().SetPosition({0, -500, 0});
        return p;
    }
    // The blast's root object is counted by the exact name BarrelBlast, so a test using this path
    // must look for that name.
    static Json Boom() { return "Prefabs/Hazards/BarrelBlast"; }

private:
    // Holds a reference to each template made here until the test ends.
    std::vector<std::shared_ptr<engine::Template>> templates_;
};

TEST_F(KillsTest, AnExplodingBulletOnASurvivingBossExplodesAndIsGone) {
    HumanEnemy& boss = MakeEnemy(EnemyCategory::Boss, 10);
    Step();
    Projectile& bullet = Carrying(Json::array({{{"type", "ExplosiveKill"}, {"explosion", Boom()}, {"power", 500}}}));
    bullet.GetTransform().SetPosition({-0.5f, 1, 0});
    // The bullet goes away during the steps below, so its end is read through a Ref, which then
    // gives null; the plain reference must not be used after that.
    const engine::Ref<Projectile> ref(&bullet);
    engine::Collider& spine = Part(boss, "Spine_2");
    bullet.KillEnemy(spine);
    Step(2);
    EXPECT_TRUE(boss.IsAlive());
    EXPECT_FALSE(ref.Get()) << "the bullet is destroyed";
    EXPECT_EQ(CountNamed("BarrelBlast"), 1);
    EXPECT_TRUE(boss.IsStaggered());
}

TEST_F(KillsTest, AnImplosionOnASurvivorOnlyShowsTheEffect) {
    HumanEnemy& boss = MakeEnemy(EnemyCategory::Boss, 10);
    Step();
    Projectile& bullet = Carrying(Json::array({{{"type", "ImplodeKill"}, {"explosion", Boom()}}}));
    bullet.KillEnemy(Part(boss, "Spine_2"));
    // Forty frames, about two thirds of a second, leave time for a late effect on the boss to show
    // before its state is read.
    Step(40);
    EXPECT_TRUE(boss.IsAlive());
    EXPECT_TRUE(boss.GetGameObject().ActiveSelf());
    EXPECT_EQ(CountNamed("BarrelBlast"), 1);
    for (auto* body : boss.GetGameObject().GetComponentsInChildren<engine::Rigidbody>()) EXPECT_TRUE(body->useGravity);
}

TEST_F(KillsTest, ABurstDropsTheBulletsStuckInTheBody) {
    HumanEnemy& enemy = MakeEnemy(EnemyCategory::Default, 2);
    Step();
    // Damage 1 against health 2 leaves the enemy alive, so the bullet sticks in a living body and
    // the second bullet below makes the kill.
    Projectile& stuck = Carrying(Json::array({{{"type", "ImpaleKill"}}}), 1, true);
    engine::Collider& spine = Part(enemy, "Spine_2");
    stuck.KillEnemy(spine);
    ImpaleKill* model = enemy.GetGameObject().GetComponentInChildren<ImpaleKill>(true);
    ASSERT_TRUE(model) << "the bullet sticks in the body";
    // The parent is the rigidbody that the struck collider belongs to, not the enemy's root, so
    // the stuck bullet follows that body part.
    EXPECT_EQ(model->GetTransform().Parent(), &spine.attachedRigidbody()->GetTransform());
    // The Projectile component is looked for only after a frame has passed, while the ImpaleKill
    // object itself stays and is used to the end of the test.
    Step();
    EXPECT_FALSE(model->GetComponent<Projectile>()) << "it is a prop now";
    EXPECT_TRUE(enemy.IsAlive());

    Projectile& burst = Carrying(
        Json::array({{{"type", "SpawnParticlesKill"}, {"removeMesh", true}, {"unhokProjectile", true}, {"removeDelay", 0.1}}}));
    burst.KillEnemy(Part(enemy, "Head"));
    EXPECT_FALSE(enemy.IsAlive());
    // Three frames are 0.05 s, short of the 0.1 s delay; the six after them bring it to 0.15 s,
    // past it.
    Step(3);
    EXPECT_EQ(model->GetTransform().Parent(), &spine.attachedRigidbody()->GetTransform()) << "not before the delay";
    Step(6);
    EXPECT_EQ(model->GetTransform().Parent(), nullptr) << "dropped";
    EXPECT_TRUE(model->GetGameObject().GetComponent<engine::Rigidbody>());
    EXPECT_EQ(model->GetGameObject().Layer(), engine::Layers::NameToLayer("Gun"));
    EXPECT_FALSE(enemy.GetMeshRenderer()->Enabled());
}

TEST_F(KillsTest, ACollectKillShowsItsEffectAfterItsDelayAndKeepsItForItsDestroyDelay) {
    HumanEnemy& enemy = MakeEnemy(EnemyCategory::Default, 1);
    GameObject& shooter = GameObject::Create("Shooter");
    shooter.GetTransform().SetPosition({-2, 1, 0});
    Step();
    const auto spark = engine::Template::FromJson(
        Json{{"name", "Spark"}, {"components", Json::array({{{"type", "TravelingObject"}}})}}, "test/spark");
    Projectile& bullet = Carrying(Json::array({{{"type", "CollectKill"}, {"time", 0.1}, {"delay", 0.5}, {"destroyDelay", 1}}}),
                                  1, false, &shooter);
    // This template exists only in memory, so it is handed to the component directly, and before
    // KillEnemy, which starts the effect.
    bullet.GetComponent<CollectKill>()->startEffect = spark;
    bullet.KillEnemy(Part(enemy, "Spine_2"));
    ASSERT_FALSE(enemy.IsAlive());
    Step();
    EXPECT_EQ(CountNamed("Spark"), 0) << "nothing shows before the delay";
    // With the single step before it this makes 31 frames, about 0.52 s, just past the 0.5 s
    // delay.
    Step(30);  // 0.5 s
    EXPECT_EQ(CountNamed("Spark"), 1) << "the effect appears after the delay";
    Step(18);  // it flies in 0.1 s and stays its destroy delay
    ASSERT_EQ(CountNamed("Spark"), 1) << "still there within its destroy delay";
    for (engine::GameObject* o : engine::SceneManager::ActiveScene().RootObjects())
        if (o->Name() == "Spark") {
            EXPECT_LT(glm::distance(o->GetTransform().Position(), shooter.GetTransform().Position()), 1.0f)
                << "it flew to the shooter without waiting";
        }
    // By now 109 frames, about 1.8 s, have passed since the kill, beyond the 0.5 s delay, 0.1 s
    // flight and 1 s destroy delay, 1.6 s together.
    Step(60);
    EXPECT_EQ(CountNamed("Spark"), 0) << "gone after its destroy delay";
}

TEST_F(KillsTest, AConeTakesOnlyPlainEnemies) {
    GameObject& cone = GameObject::Create("Cone");
    ConeKill& kill = cone.AddComponent<ConeKill>();
    const struct {
        EnemyCategory category;
        bool dies;
    } cases[] = {{EnemyCategory::Default, true}, {EnemyCategory::Rare, false}, {EnemyCategory::Boss, false},
                 {EnemyCategory::Drone, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.category));
        HumanEnemy& enemy = MakeEnemy(c.category, 3);
        // The trigger callback is called by hand, so the cone needs no collider and its place does
        // not matter.
        kill.OnTriggerEnter(Part(enemy, "Spine_2"));
        EXPECT_EQ(enemy.IsAlive(), !c.dies);
        if (!c.dies) continue;
        for (auto* body : enemy.GetGameObject().GetComponentsInChildren<engine::Rigidbody>(true))
            EXPECT_TRUE(body->isKinematic) << "frozen in place";
    }
    // The count runs over all four cases, so it also shows that the three spared categories gave
    // no kill.
    EXPECT_EQ(kills, 1);
}

TEST_F(KillsTest, TheShippedRocketsStarsAndUltimateBulletsExplodeStickAndBurst) {
    // The bullet each gun model fires, into a fresh enemy: what is left of bullet and body.
    const auto bulletOf = [&](const char* gun) -> std::shared_ptr<engine::Template> {
        GameObject* model = engine::Instantiate(engine::Resources::Load<engine::Template>(std::string("Prefabs/Guns/") + gun));
        return model && model->GetComponent<Gun>() ? model->GetComponent<Gun>()->bullet : nullptr;
    };
    // The bullet keeps its shipped speed, but KillEnemy is called at once, so the hit does not
    // depend on its flight. The returned reference is good only until the bullet is destroyed,
    // which for the rocket happens within the next two steps.
    const auto fire = [&](const std::shared_ptr<engine::Template>& made, HumanEnemy& enemy) -> Projectile& {
        Projectile& p = *engine::Instantiate(made.get())->GetComponent<Projectile>();
        p.Shoot(GameObject::Create("Barrel"), {1, 0, 0}, nullptr, 5);
        p.GetTransform().SetPosition({-0.3f, 1.3f, 0});
        p.KillEnemy(Part(enemy, "Spine_2"));
        return p;
    };
    const auto rocket = bulletOf("bazooka"), star = bulletOf("shuriken"), burst = bulletOf("ultimate");
    ASSERT_TRUE(rocket && star && burst);

    // Health 20 against damage 5 leaves this body alive, so the rocket is tested on a survivor.
    HumanEnemy& blown = MakeEnemy(EnemyCategory::Default, 20);
    Step();
    const engine::Ref<Projectile> flying(&fire(rocket, blown));
    Step(2);
    EXPECT_FALSE(flying.Get()) << "the rocket goes off on the body";
    EXPECT_EQ(CountNamed("RocketBlast"), 1);

    HumanEnemy& pinned = MakeEnemy(EnemyCategory::Default, 20, Variant(), 0, {0, 0, 10});
    Step();
    // The hit has already been made at z = 0; the star is then moved beside its enemy at z = 10
    // before the next frame runs.
    fire(star, pinned).GetTransform().SetPosition({-0.3f, 1.3f, 10});
    Step();
    EXPECT_TRUE(pinned.GetGameObject().GetComponentInChildren<ImpaleKill>(true)) << "the star sticks in the body";

    // Health 1 against damage 5 makes this one a kill, as the burst is checked on a dead body.
    HumanEnemy& burstOpen = MakeEnemy(EnemyCategory::Default, 1, Variant(), 0, {0, 0, 20});
    Step();
    fire(burst, burstOpen);
    Step(12);
    EXPECT_FALSE(burstOpen.IsAlive());
    EXPECT_FALSE(burstOpen.GetMeshRenderer()->Enabled()) << "the killed body bursts";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
