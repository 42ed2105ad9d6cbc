// The armed side of human enemies: guns from the variant and the festive gun, the aim table, the
// window's orders and mind control.
#include "EnemyFixture.h"
#include "combat/core/Gun.h"
#include "level/hero/Player.h"

namespace {

using engine::Vector3;

// These tests give enemies guns through their variants and check where they aim, when they fire
// and who is refused. The angle table tests AimFor by itself, and the tracking test then compares
// the animator's values with AimFor's result for a real enemy. Shots are observed from outside, as
// bullets in the scene told apart by layer: an aimed shot is on "Projectile", a deliberate miss on
// "Gun".
class EnemyAimTest : public EnemyFixture {
protected:
    // Only root objects are looked at, so a bullet parented to something else is not counted.
    // Bullets already being destroyed are left out too.
    static int BulletsOn(std::string_view layer) {
        int n = 0;
        for (engine::GameObject* o : engine::SceneManager::ActiveScene().RootObjects())
            if (o->GetComponent<Projectile>() && !o->IsDestroying() && o->Layer() == engine::Layers::NameToLayer(layer)) ++n;
        return n;
    }
    // A missing transform, a branch without a Gun and a Gun without data all give Invalid, so a
    // failed comparison reports a wrong type instead of crashing. Inactive guns are found as well.
    static WeaponType GunType(engine::Transform* gun) {
        Gun* g = gun ? gun->GetGameObject().GetComponentInChildren<Gun>(true) : nullptr;
        return g && g->GetData() ? g->GetData()->type : WeaponType::Invalid;
    }
};

// The angle is a share of a full turn, clockwise from straight up as seen by an enemy facing +z:
// right is 0.25, below 0.5, left 0.75. Straight up is 1 and not 0, and a target on the origin also
// gives 1. Facing -z or -x mirrors left and right, so a target to the right becomes 0.75. Rotation
// is 1 for an enemy standing sideways, along x, and 0 along z.
TEST_F(EnemyAimTest, TheAngleFollowsTheFacing) {
    struct Case {
        const char* name;
        Vector3 target, forward;
        float angle, rotation;
    };
    const Vector3 o{0, 0, 0};
    const Case cases[] = {
        {"along +z, straight above", {0, 5, 0}, {0, 0, 1}, 1, 0},
        {"along +z, to the right", {5, 0, 0}, {0, 0, 1}, 0.25f, 0},
        {"along +z, to the left", {-5, 0, 0}, {0, 0, 1}, 0.75f, 0},
        {"along -z, to the right", {5, 0, 0}, {0, 0, -1}, 0.75f, 0},
        {"sideways +x, to the right", {5, 0, 0}, {1, 0, 0}, 0.25f, 1},
        {"sideways -x, to the right", {5, 0, 0}, {-1, 0, 0}, 0.75f, 1},
        {"sideways -x, straight below", {0, -5, 0}, {-1, 0, 0}, 0.5f, 1},
        {"on the origin itself", {0, 0, 0}, {0, 0, 1}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HumanEnemy::Aim aim = HumanEnemy::AimFor(o, c.target, c.forward);
        EXPECT_NEAR(aim.angle, c.angle, 1e-5f);
        EXPECT_EQ(aim.rotation, c.rotation);
    }
    // The underlying signed angle is in degrees and negative clockwise: a target to the right is
    // -90, a quarter turn, which the table shows as 0.25.
    EXPECT_FLOAT_EQ(HumanEnemy::AngleBetweenVector2({0, 0}, {1, 0}), -90);
}

TEST_F(EnemyAimTest, ATrackingEnemyPointsItsGunAtTheHeroAndAGunlessOneHoldsItsFacing) {
    engine::GameObject* hero = engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/Player"));
    hero->GetTransform().SetPosition({-6, 0, 0});
    Player* player = hero->GetComponent<Player>();
    HumanEnemy& armed = MakeEnemy(EnemyCategory::Default, 1, Variant(), 0, {0, 0, 0});
    armed.GetTransform().SetEulerAngles({0, -90, 0});  // faces the hero, sideways
    HumanEnemy& gunless = MakeEnemy(EnemyCategory::Default, 1, Variant(WeaponType::Invalid), 0, {3, 0, 0});
    // The held angle counts the other way round: 30 degrees becomes (360 - 30) / 360, about 0.917,
    // as the last check expects.
    gunless.SetFreezeRotation(30);
    for (HumanEnemy* e : {&armed, &gunless}) e->SetPlayer(player);
    Step();
    EXPECT_FALSE(armed.IsTracking()) << "a Default enemy waits for its window's word";
    for (HumanEnemy* e : {&armed, &gunless}) e->Track();
    Step();
    const Vector3 target = player->GetTargetPoint();
    // The aim starts half a unit above the enemy's position. This offset repeats the one the enemy
    // uses, so the two have to change together.
    const HumanEnemy::Aim want = HumanEnemy::AimFor(armed.GetTransform().Position() + Vector3(0, 0.5f, 0), target,
                                                    armed.GetTransform().Forward());
    EXPECT_NEAR(armed.GetAnimator()->GetFloat("Angle"), want.angle, 1e-4f);
    EXPECT_EQ(armed.GetAnimator()->GetFloat("Rotation"), 1);
    engine::Transform* barrel = armed.GetGun()->GetForword();
    const Vector3 toTarget = glm::normalize(target - barrel->Position());
    // A dot product of 0.999 between unit vectors allows about 2.6 degrees of deviation.
    EXPECT_GT(glm::dot(barrel->Forward(), toTarget), 0.999f) << "the next shot flies at the hero";
    EXPECT_NEAR(gunless.GetAnimator()->GetFloat("Angle"), 330.0f / 360, 1e-5f);
}

TEST_F(EnemyAimTest, AGunlessVariantNeverFiresOrMisses) {
    HumanEnemy& gunless = MakeEnemy(EnemyCategory::Rare, 1, Variant(WeaponType::Invalid));
    HumanEnemy& leftOnly = MakeEnemy(EnemyCategory::Default, 1, Variant(WeaponType::Invalid, WeaponType::Pistol));
    EXPECT_FALSE(gunless.HasGun());
    EXPECT_FALSE(leftOnly.HasGun()) << "the left gun is carried, never fired";
    EXPECT_TRUE(leftOnly.GetLeftGun());
    gunless.SetFreezeRotation(330);
    // Handing over the hero is itself what starts the tracking of a rare enemy, even when the
    // pointer is null. A Default enemy needs the separate call to Track.
    gunless.SetPlayer(nullptr);
    EXPECT_TRUE(gunless.IsTracking()) << "a rare enemy tracks as soon as it has the hero";
    leftOnly.Track();
    gunless.Shoot(false);
    gunless.Miss({0, 0, 0.3f});
    leftOnly.Shoot(false);
    Step();
    // Both layers are added up, so neither an aimed shot nor a miss can slip through.
    EXPECT_EQ(BulletsOn("Projectile") + BulletsOn("Gun"), 0);
}

// No frame is stepped in this test, so the bullets stay where they were made and the counts are
// running totals: a refused order shows as an unchanged number.
TEST_F(EnemyAimTest, OrdersAreRefusedWhileStaggeredOrMindControlled) {
    HumanEnemy& enemy = MakeEnemy(EnemyCategory::Default, 3);
    ASSERT_TRUE(enemy.HasGun());
    enemy.Shoot(false);
    EXPECT_EQ(BulletsOn("Projectile"), 1);
    enemy.Miss({0, 0, 0.3f});
    EXPECT_EQ(BulletsOn("Gun"), 1);
    // One of three lives is taken, which leaves the enemy alive but staggered. Refresh later ends
    // that state and orders are accepted again.
    enemy.Damage(Bullet(1), Part(enemy, "Spine_2"));
    ASSERT_TRUE(enemy.IsStaggered());
    enemy.Shoot(false);
    enemy.Miss({0, 0, 0.3f});
    EXPECT_EQ(BulletsOn("Projectile"), 1);
    EXPECT_EQ(BulletsOn("Gun"), 1);
    enemy.Refresh();
    EXPECT_FALSE(enemy.IsStaggered());
    enemy.Shoot(true);
    EXPECT_EQ(BulletsOn("Gun"), 2) << "an ordered miss";
}

TEST_F(EnemyAimTest, MindControlFiresOnceThenKillsAndAGunlessOrControlledEnemyRefuses) {
    HumanEnemy& target = MakeEnemy(EnemyCategory::Default, 1, Variant(), 0, {4, 0, 0});
    HumanEnemy& gunless = MakeEnemy(EnemyCategory::Default, 1, Variant(WeaponType::Invalid), 0, {-4, 0, 0});
    gunless.MindControl(target.GetTransform());
    EXPECT_FALSE(gunless.IsMindControlled());
    // The boss does have a gun, so the refusal comes from his category and not from empty hands.
    HumanEnemy& boss = MakeEnemy(EnemyCategory::Boss, 5, Variant(), 0, {-8, 0, 0});
    boss.MindControl(target.GetTransform());
    EXPECT_FALSE(boss.IsMindControlled());

    HumanEnemy& enemy = MakeEnemy(EnemyCategory::Default, 1);
    enemy.MindControl(target.GetTransform());
    ASSERT_TRUE(enemy.IsMindControlled());
    // An orange bullet passing two more of his body parts does not take him again.
    enemy.MindControl(target.GetTransform());
    enemy.MindControl(target.GetTransform());
    enemy.Shoot(false);
    EXPECT_EQ(BulletsOn("Projectile"), 0) << "the window's order is refused";
    // 0.32 x 60 is cut to 19 frames, about 0.32 s. The controlled shot falls within the first 19
    // frames and the death within the next 19, so the two steps show their order.
    Step(int(0.32f * 60));
    EXPECT_EQ(BulletsOn("Projectile"), 1);
    EXPECT_TRUE(enemy.IsAlive());
    Step(int(0.32f * 60));
    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_FALSE(enemy.IsMindControlled());
}

TEST_F(EnemyAimTest, TheFestiveGunReplacesEveryArmedEnemysGuns) {
    // The festive gun is selected before the enemies are made, because they receive their guns
    // when the variant is set.
    Var::SetInt(Var::selected_weapon, int(WeaponType::bundle_christmas));
    HumanEnemy& armed = MakeEnemy(EnemyCategory::Default, 1, Variant(WeaponType::Pistol));
    HumanEnemy& gunless = MakeEnemy(EnemyCategory::Default, 1, Variant(WeaponType::Invalid));
    HumanEnemy& boss = MakeEnemy(EnemyCategory::Boss, 5, Variant(WeaponType::Pistol));
    for (HumanEnemy* e : {&armed, &gunless, &boss}) {
        EXPECT_TRUE(e->HasGun()) << "even one whose variant names no gun";
        EXPECT_EQ(GunType(e->GetRightGun()), WeaponType::bundle_christmas);
        EXPECT_TRUE(e->GetLeftGun()) << "in both hands";
    }
    // Only an enemy made from here on is judged by the new value. The boss above keeps his festive
    // gun until the weapon update below.
    SetRemote([](VorlixKitGameConfig& r) { r.christmas_event_snowballs_for_bosses = 0; });
    HumanEnemy& ownGuns = MakeEnemy(EnemyCategory::Boss, 5, Variant(WeaponType::Pistol));
    EXPECT_EQ(GunType(ownGuns.GetRightGun()), WeaponType::Pistol);

    // The hero takes another gun: the armed enemies get their variants' guns back.
    Var::SetInt(Var::selected_weapon, int(WeaponType::Pistol));
    // The choice is stored first and announced second, so a listener that reads Var sees the new
    // weapon. Enemies already in the scene react to the event within the call.
    Player::OnWeaponUpdate.Invoke(WeaponType::Pistol);
    EXPECT_EQ(GunType(armed.GetRightGun()), WeaponType::Pistol);
    EXPECT_FALSE(armed.GetLeftGun());
    EXPECT_FALSE(gunless.HasGun());
    EXPECT_EQ(GunType(boss.GetRightGun()), WeaponType::Pistol);
}

}  // namespace
