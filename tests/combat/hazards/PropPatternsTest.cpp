// The shipped pool patterns of physical props, hooked enemies and the fork, built as the level
// builds them, with the hero's line of fire (y = 1.5) shot by real bullets: the plate bends the aim
// line and the bullets and stands fast, the pushed crate falls on the enemy behind it, the hooked
// hang on their hooks, and the fork runs straight only once its barrel is gone.
#include <random>

#include "combat/core/PhysicsEnvironment.h"
#include "combat/enemies/Enemy.h"
#include "combat/guns/GunFixture.h"
#include "combat/hazards/Explosive.h"
#include "combat/spots/EnemySpot.h"
#include "engine/anim/Animator.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "level/modifiers/AlternativePathMod.h"
#include "level/modifiers/ShootingMod.h"
#include "level/path/PathSegmentSet.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class PropPatternsTest : public GunFixture {
protected:
    void SetUp() override {
        GunFixture::SetUp();
        engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/GameResources"));
    }
    // The pattern chained from the origin (its window starts 10 units along x), its spots filled.
    GameObject& Pattern(const std::string& name) {
        GameObject* made = engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/Patterns/Default/random/" + name).get());
        EXPECT_TRUE(made) << name;
        auto* set = made->GetComponent<PathSegmentSet>();
        set->Init();
        set->Snap();
        std::mt19937 seed(3);
        for (EnemySpot* spot : made->GetComponentsInChildren<EnemySpot>(true)) spot->Create(seed);
        Step();
        return *made;
    }
    static Enemy* EnemyOf(GameObject& pattern, const char* path) {
        engine::Transform* spot = pattern.GetTransform().Find(path);
        EXPECT_TRUE(spot) << path;
        return spot ? spot->GetGameObject().GetComponent<EnemySpot>()->GetEnemy() : nullptr;
    }
    // A shipped bullet of the hero flying level along +x from `x`.
    Projectile& Shoot(float x) {
        GameObject& muzzle = GameObject::Create("Muzzle");
        muzzle.GetTransform().SetPosition({x, 1.5f, 0});
        GameObject* made = engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/Projectiles/Bullet").get());
        engine::Layers::SetRecursively(*made, engine::Layers::NameToLayer("PlayerProjectile"));
        Projectile& bullet = *made->GetComponent<Projectile>();
        bullet.Shoot(muzzle, {1, 0, 0}, nullptr, 5);
        return bullet;
    }
};

TEST_F(PropPatternsTest, ThePlateBendsTheAimLineAndTheBulletsUpwardsAndStandsFast) {
    GameObject& pattern = Pattern("p_pr_ricochet_1");
    PhysicsEnvironment* plate = pattern.GetComponentInChildren<PhysicsEnvironment>();
    ASSERT_TRUE(plate && plate->ricochet);
    const float plateX = plate->GetTransform().Position().x;
    // The hero's aim along the row, from where the gun is on.
    Weapons& weapons = MakeWeapons({19, 1.5f, 0});
    Step(2);
    const engine::LineRenderer* line = weapons.GetComponentInChildren<engine::LineRenderer>();
    ASSERT_TRUE(line);
    EXPECT_GE(line->PositionCount(), 3) << "the line bends off the plate";

    Projectile& bullet = Shoot(19);
    const engine::Ref<Projectile> ref(&bullet);
    Step(24);  // 10 units
    ASSERT_TRUE(ref.Get());
    EXPECT_GT(bullet.GetRigidBody()->velocity().y, 40) << "it left the plate upwards";
    Step(60);
    EXPECT_NEAR(plate->GetTransform().Position().x, plateX, 1e-3f) << "the bullet pushed the plate";
    // Pushed along, it rode ahead of the hero into the next window's line of fire: a body running
    // through it leaves it where it stands.
    GameObject& runner = GameObject::Create("Runner");
    runner.AddComponent<engine::BoxCollider>().size = {0.6f, 1.8f, 0.6f};
    runner.AddComponent<engine::Rigidbody>().isKinematic = true;
    for (float x = plateX - 2; x < plateX + 3; x += 10.0f / 120) {
        runner.GetTransform().SetPosition({x, 0.9f, 0});
        Step();
    }
    EXPECT_NEAR(plate->GetTransform().Position().x, plateX, 1e-3f) << "the runner carried the plate along";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PropPatternsTest, TheShotCrateFallsOnTheEnemyBehindItsShelf) {
    GameObject& pattern = Pattern("p_pr_pushed_1");
    Enemy* behind = EnemyOf(pattern, "Window/Spots/Spot2");
    ASSERT_TRUE(behind && behind->IsAlive());
    const engine::Ref<Enemy> ref(behind);
    Shoot(19);
    Step(120);
    EXPECT_FALSE(ref.Get() && ref->IsAlive()) << "the crate fell on him";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PropPatternsTest, TwoEnemiesHangOnHooksAndTwoAimAhead) {
    GameObject& pattern = Pattern("p_pr_hooked_1");
    int hooked = 0, ahead = 0;
    for (EnemySpot* spot : pattern.GetComponentsInChildren<EnemySpot>(true)) {
        Enemy* enemy = spot->GetEnemy();
        ASSERT_TRUE(enemy && enemy->GetAnimator());
        EXPECT_EQ(enemy->GetAnimator()->GetBool("On_Hook"), spot->hooked);
        hooked += spot->hooked;
        ahead += spot->betterAim;
    }
    EXPECT_EQ(hooked, 2);
    EXPECT_EQ(ahead, 2);
}

TEST_F(PropPatternsTest, TheForkRunsStraightOnlyOnceItsBarrelIsGone) {
    GameObject& pattern = Pattern("p_pr_fork_1");
    AlternativePathMod* fork = pattern.GetComponentInChildren<AlternativePathMod>();
    ASSERT_TRUE(fork);
    EXPECT_FALSE(fork->ShouldUseAlternative()) << "around the standing stack";
    ShootingMod* window = pattern.GetComponentInChildren<ShootingMod>();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->hittables.Evaluate()) << "the gun stays on for the barrel";
    Explosive* barrel = pattern.GetTransform().Find("Fork/Barrel")->GetGameObject().GetComponent<Explosive>();
    engine::Transform* crate = pattern.GetTransform().Find("Fork/Crate1");
    ASSERT_TRUE(barrel && crate);
    const Vector3 stacked = crate->Position();
    Shoot(19);  // from where the row is shot: short of the barrel
    Step(60);
    EXPECT_FALSE(fork->ShouldUseAlternative()) << "a shot at the row falls short of the barrel";
    Shoot(21);  // later in the window
    Step(60);
    EXPECT_TRUE(fork->ShouldUseAlternative()) << "straight through once it is blown";
    EXPECT_TRUE(window->hittables.Evaluate());
    EXPECT_GT(glm::distance(crate->Position(), stacked), 0.5f) << "the blast throws the crates aside";
}

}  // namespace
