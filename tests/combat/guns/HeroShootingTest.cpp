// The hero's side of shooting: taps, holds and the empty magazine go through his gun set.
#include "GunFixture.h"
#include "engine/data/Resources.h"
#include "foundation/TransformExtensions.h"
#include "level/hero/Player.h"
#include "level/hero/PlayerLooks.h"

namespace {

// Puts a Player on the same object as an armed gun set and drives him as input would: Shoot for a
// tap, HoldShoot in each step for a hold. The results are read from the magazine, the static
// events and the bullets in the scene. MakeHero keeps a fixed order: guns first, then the hero,
// then a step in which he starts, and last his bullets and the shooting window. The rim and
// ragdoll tests also load the shipped player template, because they need its figure and limbs.
class HeroShootingTest : public GunFixture {
protected:
    // The hero with a gun set of one pistol (automatic when asked) and `bullets` in the magazine.
    Player& MakeHero(int bullets, bool automatic = false) {
        Weapons& weapons = MakeWeapons();
        engine::GameObject::Create("Character", &weapons.GetTransform());
        record_ = Record(automatic ? WeaponType::M416 : WeaponType::Pistol,
                         automatic ? WeaponCategory::Automatic : WeaponCategory::Pistols);
        // With a single gun a shot puts one bullet in the scene, which the counts below rely on.
        record_.twoGuns = false;
        weapons.CreateGuns(record_, "Player", gunTemplate, nullptr);
        Arm(weapons);
        Player& hero = weapons.GetGameObject().AddComponent<Player>();
        weapons.Awake();  // finds the hero now that he is there
        Step();  // he starts; with no catalogue the guns in hand stay
        // Set after the step, so nothing done at his start can change the count a test asked for.
        hero.SetBullets(bullets);
        hero.EnableShooting(true, false);
        return hero;
    }
    // A member and not a local of MakeHero, because the gun set goes on reading it after
    // CreateGuns: the reload test changes it later and expects the new value.
    WeaponsData::WeaponData record_;
};

TEST_F(HeroShootingTest, ATapShootsUntilTheMagazineIsEmptyThenClicks) {
    Player& hero = MakeHero(1);
    int shots = 0;
    std::vector<int> counts;
    // The handles are declared after the counters their callbacks write to, so they are destroyed
    // first.
    auto s1 = Player::OnShoot.Subscribe([&] { ++shots; });
    auto s2 = Player::OnBulletCountChanged.Subscribe([&](int n) { counts.push_back(n); });
    hero.Shoot();
    Step();
    EXPECT_EQ(shots, 1);
    // The event carries the bullets left, not those fired: one shot from a magazine of one reports
    // a single 0.
    EXPECT_EQ(counts, std::vector<int>{0});
    EXPECT_EQ(Bullets().size(), 1u);
    for (int tap = 0; tap < 2; ++tap) {
        hero.Shoot();
        Step();
    }
    EXPECT_EQ(shots, 1) << "an empty magazine only clicks";
    EXPECT_EQ(hero.Bullets(), 0);
    EXPECT_EQ(Bullets().size(), 1u);
}

TEST_F(HeroShootingTest, NoShotOutsideAShootingWindow) {
    Player& hero = MakeHero(3);
    hero.EnableShooting(false, false);
    hero.Shoot();
    Step();
    EXPECT_EQ(hero.Bullets(), 3);
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(HeroShootingTest, HoldingFiresOnlyAutomaticGunsOncePerShotDelayOfGameTime) {
    Player& pistol = MakeHero(10);
    pistol.Shoot();
    for (int i = 0; i < 60; ++i) {
        pistol.HoldShoot();
        Step();
    }
    EXPECT_EQ(pistol.Bullets(), 9) << "a pistol fires only the tap's shot";
    // The step after Destroy lets the removal happen, so the rifle's hero does not share the scene
    // with the first one.
    engine::Destroy(&pistol.GetGameObject());
    Step();

    Player& rifle = MakeHero(100, true);
    engine::Time::SetTimeScale(0.2f);
    rifle.Shoot();
    for (int i = 0; i < 120; ++i) {  // one real second at 0.2: 0.2 s of game time, 0.065 s per shot
        rifle.HoldShoot();
        Step();
    }
    // The tap took one of the 100 bullets, so 99 is the start of the hold. 0.2 s / 0.065 s is
    // about 3 shots; counted in real time it would be about 15, far outside the margin of 1.
    EXPECT_NEAR(99 - rifle.Bullets(), 3, 1);
    // The automatic count includes the tap's shot, so it matches the whole drop from 100.
    EXPECT_EQ(rifle.GetAutomaticShotCount(), 100 - rifle.Bullets());
}

TEST_F(HeroShootingTest, MagazineSizeComesFromTheGunSet) {
    Player& hero = MakeHero(0);
    record_.magazineSize = 12;
    // The size was changed after the guns were made, so a reload has to read it afresh.
    hero.Reload();
    EXPECT_EQ(hero.Bullets(), 12);
}

TEST_F(HeroShootingTest, AimAngleTable) {
    struct Case {
        float rotation;
        bool turned;
        float angle;
    };
    // The rows fit one rule: measure the turn past 90 degrees as part of a full circle, and take
    // it from 1 when he is not turned. 180 is 90 / 360 = 0.25 past, giving 0.25 turned and 0.75
    // not. 0 counts as 360, so it is 0.75 past and gives 0.25.
    const Case cases[] = {{90, false, 1}, {90, true, 0}, {270, false, 0.5f}, {270, true, 0.5f}, {180, false, 0.75f},
                          {180, true, 0.25f}, {0, false, 0.25f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Player::AimAngle(c.rotation, c.turned), c.angle) << c.rotation << (c.turned ? " back" : "");
}

TEST_F(HeroShootingTest, AnEnemyBulletAfterTheHeroStoppedDoesNothing) {
    Player& hero = MakeHero(1);
    hero.Stop();
    int deaths = 0;
    const engine::Subscription death = Player::OnDeath.Subscribe([&] { ++deaths; });
    hero.OnShot({1, 0, 0}, {0, 0, 0});
    hero.OnExplosion({0, 0, 0}, 10, 5);
    EXPECT_EQ(deaths, 0) << "a stopped hero (the level is won or lost) does not die again";
    // Stop makes him count as not alive although OnDeath did not fire, so IsAlive alone does not
    // say that he was killed.
    EXPECT_FALSE(hero.IsAlive());
    EXPECT_FALSE(hero.canShoot);
}

TEST_F(HeroShootingTest, AShotFlashesTheOutfitsRimYellowAndItFadesBackInAFifthOfASecond) {
    Player& hero = MakeHero(3);
    PlayerLooks& looks = *hero.GetLooks();
    engine::GameObject* figure = engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/Player"));
    ASSERT_TRUE(figure);
    looks.Init(TransformExtensions::FindDeepChild(figure->GetTransform(), "Character"));
    // Read after Init and before the shot: this is the value the fade has to return to.
    const float rest = looks.RimAmount();
    hero.Shoot();
    Step();  // the flash is at its height after 0.001 s and fades from there
    EXPECT_GT(looks.RimAmount(), 0.15f);
    EXPECT_GT(looks.RimColor().g, 0.75f) << "yellow";
    EXPECT_LT(looks.RimColor().b, 0.25f);
    // 30 steps are 0.25 s, a little more than the fifth of a second the fade takes.
    Step(int(0.25f * 120));
    EXPECT_NEAR(looks.RimAmount(), rest, 1e-4f);
}

TEST_F(HeroShootingTest, AnEnemyBulletThrowsTheHerosRagdollAlongItsFlight) {
    engine::GameObject* made = engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/Player"));
    ASSERT_TRUE(made);
    Player& hero = *made->GetComponent<Player>();
    engine::Rigidbody* spine =
        TransformExtensions::FindDeepChild(made->GetTransform(), "Spine_2")->GetGameObject().GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(spine);
    EXPECT_TRUE(spine->isKinematic) << "his limbs follow the animation while he lives";
    int deaths = 0;
    auto death = Player::OnDeath.Subscribe([&] { ++deaths; });
    hero.OnShot({1, 0, 0}, {0, 1, 0});
    // Death frees the limbs and switches the animator off together. With the animator still
    // running, the animation would go on posing the limbs that physics should throw.
    EXPECT_FALSE(spine->isKinematic);
    EXPECT_GT(spine->velocity().x, 0) << "thrown along the bullet";
    EXPECT_FALSE(hero.GetAnimator()->Enabled());
    hero.OnShot({-1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(deaths, 1) << "a dead hero is not killed again";
}

}  // namespace
