// The gun set: which gun fires, the burst's timing and spread, barrels and bullet templates.
#include <cmath>

#include "GunFixture.h"
#include "engine/data/Resources.h"

namespace {

using engine::Vector3;

// Drives a Weapons set through CreateGuns, Arm and Shoot, then steps the engine and looks at the
// bullets in the scene or at the times Listen recorded. CreateGuns must come before Arm, because
// Arm only reaches guns that exist, and Listen before Shoot, or the first bullet is missed. A few
// cases skip the set and call a Gun directly, to see barrels, layers, damage and defaults without
// burst timing.
class GunSetTest : public GunFixture {
protected:
    // Records each bullet step: its unscaled and scaled time.
    void Listen() {
        // The event is static and the handler ignores the record it gets, so it counts bullets
        // from whichever set fires. Calling Listen again replaces the subscription and restarts
        // both clocks, but leaves `fired` for the caller to clear.
        sub_ = Weapons::OnBulletFired.Subscribe([this](const WeaponsData::WeaponData*) {
            fired.push_back({float(engine::Time::UnscaledElapsed() - start_), float(engine::Time::Elapsed() - scaledStart_)});
        });
        start_ = engine::Time::UnscaledElapsed();
        scaledStart_ = engine::Time::Elapsed();
    }
    struct Fired {
        float unscaled, scaled;
    };
    std::vector<Fired> fired;

private:
    engine::Subscription sub_;
    double start_ = 0, scaledStart_ = 0;
};

TEST_F(GunSetTest, TwoGunsAlternateFromTheLeftAndReequippingKeepsTheOrder) {
    Weapons& weapons = MakeWeapons();
    const auto record = Record();
    weapons.CreateGuns(record, "Player", gunTemplate, nullptr);
    ASSERT_EQ(weapons.Guns().size(), 2u);
    // The test gun's template names no bullet, so the guns need arming after each CreateGuns that
    // is followed by a shot meant to fly.
    Arm(weapons);
    EXPECT_EQ(weapons.Guns()[0]->GetTransform().Parent(), weapons._rightHand.Get());
    EXPECT_EQ(weapons.Guns()[1]->GetTransform().Parent(), weapons._leftHand.Get());
    EXPECT_EQ(weapons.Guns()[1]->GetGameObject().Layer(), engine::Layers::NameToLayer("Player"));
    weapons.Shoot();
    EXPECT_EQ(weapons.CurrentGunIndex(), 1) << "the first pull fires the left gun";
    weapons.Shoot();
    EXPECT_EQ(weapons.CurrentGunIndex(), 0);
    // This third pull leaves the index at 1. After re-equipping, the next pull must give 0; an
    // alternation that started over would give 1 again.
    weapons.Shoot();
    weapons.CreateGuns(record, "Player", gunTemplate, nullptr);
    Arm(weapons);
    weapons.Shoot();
    EXPECT_EQ(weapons.CurrentGunIndex(), 0) << "re-equipping does not reset the alternation";
    auto single = record;
    // Only the configuration changes, and that alone must keep every pull on gun 0.
    single.configuration = WeaponConfiguration::Single;
    weapons.CreateGuns(single, "Player", gunTemplate, nullptr);
    for (int i = 0; i < 3; ++i) {
        weapons.Shoot();
        EXPECT_EQ(weapons.CurrentGunIndex(), 0);
    }
}

TEST_F(GunSetTest, BurstRunsOnUnscaledTimeByDefaultAndOnScaledTimeWhenAsked) {
    for (const bool ignoreScale : {true, false}) {
        SetRemote([&](VorlixKitGameConfig& c) { c.burst_ignore_timescale = ignoreScale ? 1 : 0; });
        Weapons& weapons = MakeWeapons();
        auto record = Record();
        record.bulletsPerShot = 3;
        record.twoGuns = false;
        weapons.CreateGuns(record, "Player", gunTemplate, nullptr);
        Arm(weapons);
        engine::Time::SetTimeScale(0.2f);
        fired.clear();
        Listen();
        weapons.Shoot();
        // 60 frames are 0.5 s unscaled, or 0.1 s scaled at a time scale of 0.2. The last bullet is
        // due at 0.13 s unscaled in the first round and at 0.039 s scaled in the second, so both
        // bursts finish.
        Step(60);
        ASSERT_EQ(fired.size(), 3u) << ignoreScale;
        // The scaled round expects 0.3 of the record's delay, 0.0195 s a bullet, measured on the
        // scaled clock.
        const float step = ignoreScale ? 0.065f : 0.065f * 0.3f;
        for (int i = 0; i < 3; ++i) {
            const float at = ignoreScale ? fired[i].unscaled : fired[i].scaled;
            // Bullets leave on frame boundaries, so each may be up to one frame, 1/120 s, off its
            // due time.
            EXPECT_NEAR(at, step * float(i), 1.0f / 120 + 1e-4f) << "bullet " << i << (ignoreScale ? " unscaled" : " scaled");
        }
        // Removes this round's hero, and the step lets the removal take effect before the next
        // round builds its own.
        engine::Destroy(&weapons.GetGameObject());
        Step();
    }
}

TEST_F(GunSetTest, TheTapsFirstBulletFliesExactlyAndTheRestSpread) {
    Weapons& weapons = MakeWeapons();
    auto record = Record(WeaponType::Uzi, WeaponCategory::SMG);
    record.bulletsPerShot = 6;
    record.twoGuns = false;
    weapons.CreateGuns(record, "Player", gunTemplate, nullptr);
    Arm(weapons);
    weapons.Shoot();
    // The burst needs 5 × 0.065 = 0.325 s, so one second lets all six bullets out. They fly
    // without gravity, so their velocity still shows the launch angle.
    Step(120);
    std::vector<float> angles;
    for (Projectile* p : Bullets()) {
        const Vector3 v = p->GetRigidBody()->velocity();
        angles.push_back(std::atan2(v.y, v.x) * 180 / 3.14159265f);
    }
    ASSERT_EQ(angles.size(), 6u);
    // Bullets are found in creation order: the first flies along the aim (the aim's right axis).
    EXPECT_NEAR(angles[0], 0, 1e-3f);
    bool anySpread = false;
    for (std::size_t i = 1; i < angles.size(); ++i) {
        EXPECT_LE(std::abs(angles[i]), 5.0f + 1e-3f) << "within half the SMG's spread of 10";
        // The deviation is random and a single roll may land near 0, so only one of the five needs
        // to differ visibly.
        anySpread = anySpread || std::abs(angles[i]) > 1e-3f;
    }
    EXPECT_TRUE(anySpread);
}

TEST_F(GunSetTest, PistolsNeverDeviate) {
    Weapons& weapons = MakeWeapons();
    auto record = Record();
    // Several bullets are needed because the first of a burst flies straight even for a gun that
    // spreads.
    record.bulletsPerShot = 4;
    record.twoGuns = false;
    weapons.CreateGuns(record, "Player", gunTemplate, nullptr);
    Arm(weapons);
    weapons.Shoot();
    Step(120);
    for (Projectile* p : Bullets()) EXPECT_NEAR(p->GetRigidBody()->velocity().y, 0, 1e-3f);
}

TEST_F(GunSetTest, TwoBarrelsFireTheSecondaryBulletFromTheSecond) {
    Weapons& weapons = MakeWeapons();
    auto record = Record();
    record.twoGuns = false;
    weapons.CreateGuns(record, "Player", Make(GunJson("TwoBarrels", 2)), nullptr);
    Gun* gun = weapons.Guns()[0].Get();
    ASSERT_TRUE(gun);
    ASSERT_EQ(gun->barrels.size(), 2u);
    gun->bullet = bulletTemplate;
    gun->secondaryBullet = Make(BulletJson("Secondary", 20));
    // Called on the gun itself, so one call fires both barrels with no burst. The direction's z of
    // 0.5 is there to be flattened away.
    gun->Shoot({1, 0, 0.5f}, "PlayerProjectile", true);
    const auto bullets = Bullets();
    ASSERT_EQ(bullets.size(), 2u);
    EXPECT_EQ(bullets[0]->GetGameObject().Name(), "TestBullet");
    EXPECT_EQ(bullets[1]->GetGameObject().Name(), "Secondary");
    for (Projectile* p : bullets) {
        EXPECT_EQ(p->GetGameObject().Layer(), engine::Layers::NameToLayer("PlayerProjectile"));
        EXPECT_NEAR(p->GetTransform().Position().z, 0, 1e-5f) << "launched in the plane z = 0";
        EXPECT_NEAR(p->GetRigidBody()->velocity().z, 0, 1e-5f) << "flattened";
    }
    // GunJson sets the barrel points at y = 0 and y = 0.5, so the gap shows that each bullet left
    // from its own barrel.
    EXPECT_NEAR(bullets[1]->GetTransform().Position().y - bullets[0]->GetTransform().Position().y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(bullets[0]->GetDamage(), 5);
}

TEST_F(GunSetTest, WarningMissFliesOnGunUnflattenedAndTheShotOnProjectileFlattened) {
    // Made straight from the template and not by CreateGuns, so the gun has no weapon record; the
    // damage, delay, burst size and spread checked at the end are its fallbacks.
    engine::GameObject* made = engine::Instantiate(gunTemplate.get());
    Gun* gun = made->GetComponent<Gun>();
    gun->bullet = bulletTemplate;
    gun->GetForword()->SetRotation(engine::Quaternions::LookRotation({1, 0, 0}));
    // The miss is fired before the shot, so it is bullets[0] in the creation order Bullets
    // returns.
    gun->Miss({0, 0, 0.5f});
    gun->Shoot("PlayerProjectile");
    const auto bullets = Bullets();
    ASSERT_EQ(bullets.size(), 2u);
    EXPECT_EQ(bullets[0]->GetGameObject().Layer(), engine::Layers::NameToLayer("Gun"));
    EXPECT_GT(bullets[0]->GetRigidBody()->velocity().z, 1) << "the miss keeps its offset out of the plane";
    EXPECT_EQ(bullets[1]->GetGameObject().Layer(), engine::Layers::NameToLayer("Projectile"))
        << "the ordinary shot is always on Projectile";
    EXPECT_NEAR(bullets[1]->GetRigidBody()->velocity().z, 0, 1e-5f);
    EXPECT_FLOAT_EQ(bullets[1]->GetDamage(), 1) << "a gun without a record deals 1";
    EXPECT_FLOAT_EQ(gun->GetShotDelay(), 0.1f);
    EXPECT_EQ(gun->GetBulletsPerShot(), 1);
    EXPECT_FLOAT_EQ(gun->GetSpreadAngle(), 0);
}

TEST_F(GunSetTest, OverrideShotDelayGivesTheMinigunItsRhythm) {
    // The override is JSON text that maps a weapon type's number to a delay in seconds.
    SetRemote([](VorlixKitGameConfig& c) { c.override_shot_delay = R"({"1502": 0.04})"; });
    Weapons& weapons = MakeWeapons();
    auto minigun = Record(WeaponType::vip_minigun, WeaponCategory::VIP);
    minigun.bulletsPerShot = 3;
    minigun.twoGuns = false;
    weapons.CreateGuns(minigun, "Player", gunTemplate, nullptr);
    Arm(weapons);
    EXPECT_FLOAT_EQ(weapons.GetShotDelay(), 0.04f);
    Listen();
    weapons.Shoot();
    Step(60);
    ASSERT_EQ(fired.size(), 3u);
    // The third bullet is due at 2 × 0.04 = 0.08 s. With the usual 0.065 s it would come at 0.13
    // s, well outside the one-frame tolerance.
    EXPECT_NEAR(fired[2].unscaled, 0.08f, 1.0f / 120 + 1e-4f);
    auto pistol = Record();
    weapons.CreateGuns(pistol, "Player", gunTemplate, nullptr);
    EXPECT_FLOAT_EQ(weapons.GetShotDelay(), 0.065f) << "every other gun keeps its record's delay";
}

TEST_F(GunSetTest, ABurstWhoseGunWasReplacedDoesNothing) {
    Weapons& weapons = MakeWeapons();
    auto record = Record();
    record.bulletsPerShot = 3;
    record.twoGuns = false;
    weapons.CreateGuns(record, "Player", gunTemplate, nullptr);
    Arm(weapons);
    Listen();
    weapons.Shoot();
    // Two frames are about 0.017 s, short of the 0.065 s at which the second bullet is due.
    Step(2);  // the first bullet only
    weapons.CreateGuns(record, "Player", gunTemplate, nullptr);
    // Long enough for the bullets due at 0.065 s and 0.13 s, so the count shows that the old burst
    // gave up instead of going on with the new gun.
    Step(60);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(GunSetTest, ASetWithoutGunsOrBarrelsFiresNothing) {
    Weapons& weapons = MakeWeapons();
    // No CreateGuns has run yet, so the set is empty; both calls must return quietly and leave the
    // index at 0.
    weapons.Shoot();
    weapons.OnNoAmmo();
    EXPECT_EQ(weapons.CurrentGunIndex(), 0);
    auto record = Record();
    record.twoGuns = false;
    // This template has neither a "ShootPoint" child nor a barrel list, so the gun has nowhere to
    // fire from.
    weapons.CreateGuns(record, "Player", Make({{"name", "NoBarrels"}, {"components", engine::Json::array({{{"type", "Gun"}}})}}),
                       nullptr);
    Arm(weapons);
    weapons.Shoot();
    weapons.Shoot();
    Step(20);
    EXPECT_TRUE(Bullets().empty());
    // Counts errors over the whole test: the calls on the empty set add none, and two pulls of the
    // gun without barrels add one between them.
    EXPECT_EQ(errors.size(), 1u) << "logged once";
}

TEST_F(GunSetTest, MagazineDropsOutOfTheGun) {
    engine::GameObject* made = engine::Instantiate(gunTemplate.get());
    Gun* gun = made->GetComponent<Gun>();
    gun->magazine = Make({{"name", "Mag"},
                          {"components", engine::Json::array({{{"type", "Rigidbody"}}, {{"type", "BoxCollider"}}})}});
    gun->DropMag();
    int mags = 0;
    // The gun model has a child named "Mag" too; looking only at root objects leaves it out and
    // counts just the dropped one.
    for (engine::GameObject* o : engine::SceneManager::ActiveScene().RootObjects()) mags += o->Name() == "Mag";
    EXPECT_EQ(mags, 1);
}

TEST_F(GunSetTest, AGunThatNamesNoBulletFiresTheCataloguesBullet) {
    engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/GameResources"));
    Step();
    Gun& gun = *engine::Instantiate(gunTemplate.get())->GetComponent<Gun>();
    // The fallback only shows if the gun starts without a bullet, so Arm is not used here. The
    // catalogue's bullet is told from the fixture's "TestBullet" by its name.
    ASSERT_FALSE(gun.bullet);
    gun.Shoot({1, 0, 0}, "PlayerProjectile", true);
    const auto bullets = Bullets();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets[0]->GetGameObject().Name(), "Bullet");
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
}

}  // namespace
