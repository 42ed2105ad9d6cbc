// The taps felt in the hand: one for every bullet of the hero's gun and one for every struck
// explosive, and none of either with the vibration switch off.
#include <memory>

#include "GunFixture.h"
#include "engine/platform/Device.h"
#include "foundation/TapticEngine.h"
#include "foundation/Var.h"
#include "level/modifiers/Hittable.h"

namespace {

using engine::Vector3;

// Stands in for the platform and counts haptic calls through a pointer to the fixture's counter,
// so the tests see a tap at the point where it would reach the device. One test pulls a trigger
// and lets time run while the bullets leave; the other launches bullets at colliders and lets
// physics report the hits. Both compare the counter at set moments, which shows what caused a tap
// as well as how many there were.
struct CountingBridge : engine::PlatformBridge {
    int* taps;
    explicit CountingBridge(int* counter) : taps(counter) {}
    bool HapticsSupported() override { return true; }
    void Haptic(engine::HapticKind) override { ++*taps; }
    bool OpenPage(const std::string&) override { return true; }
};

class HapticsTest : public GunFixture {
protected:
    void SetUp() override {
        GunFixture::SetUp();
        // Reset before and after the test, so static haptic state does not carry over from one
        // test to another.
        TapticEngine::Reset();
        engine::Device::SetBridge(std::make_unique<CountingBridge>(&taps));
    }
    void TearDown() override {
        // The bridge holds a raw pointer to taps, so it is taken out before the fixture and its
        // counter go away.
        engine::Device::SetBridge(nullptr);
        TapticEngine::Reset();
        GunFixture::TearDown();
    }
    int taps = 0;
};

TEST_F(HapticsTest, EveryBulletOfAPullTapsOnceAndNoneWithVibrationOff) {
    for (const bool vibrate : {true, false}) {
        SCOPED_TRACE(vibrate ? "vibration on" : "vibration off");
        Var::SetVibrationEnabled(vibrate ? 1 : 0);
        // Both passes share the counter, so the second has to start from zero again.
        taps = 0;
        Weapons& weapons = MakeWeapons();
        auto record = Record(WeaponType::Pistol);
        // Three bullets 0.05 s apart span 0.1 s, and the 30 steps below give 0.25 s at 120 steps a
        // second.
        record.bulletsPerShot = 3;
        record.delayBetweenShot = 0.05f;
        weapons.CreateGuns(record, "Player", gunTemplate, nullptr);
        Arm(weapons);
        weapons.Shoot();
        EXPECT_EQ(taps, 0) << "the pull itself is not felt; its bullets are";
        Step(30);
        EXPECT_EQ(taps, vibrate ? 3 : 0);
        weapons.OnNoAmmo();
        Step(10);
        EXPECT_EQ(taps, vibrate ? 3 : 0) << "the empty click is not felt";
    }
}

TEST_F(HapticsTest, ABulletStrikingAnExplosiveTapsOnceAndLevelGeometryDoesNot) {
    Var::SetVibrationEnabled(1);
    engine::GameObject& barrel = engine::GameObject::Create("Barrel");
    barrel.SetLayer(engine::Layers::NameToLayer("Explodable"));
    barrel.GetTransform().SetPosition({3, 0, 0});
    barrel.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
    barrel.AddComponent<Hittable>();
    engine::GameObject& wall = engine::GameObject::Create("Wall");
    wall.GetTransform().SetPosition({3, 5, 0});
    wall.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
    Step();
    auto fire = [this](const Vector3& from) {
        engine::GameObject& muzzle = engine::GameObject::Create("Muzzle");
        muzzle.GetTransform().SetPosition(from);
        engine::GameObject* made = engine::Instantiate(bulletTemplate.get());
        engine::Layers::SetRecursively(*made, engine::Layers::NameToLayer("PlayerProjectile"));
        made->GetComponent<Projectile>()->Shoot(muzzle, {1, 0, 0}, nullptr, 5);
    };
    fire({0, 0, 0});
    // Twelve steps carry a bullet 5 units at 50 per second, well past the near face at x 2.5.
    Step(12);
    EXPECT_EQ(taps, 1) << "the struck barrel";
    fire({0, 5, 0});
    Step(12);
    // The counter was not cleared after the barrel, so a total still at 1 means the wall added
    // nothing.
    EXPECT_EQ(taps, 1) << "a wall is not felt";
    EXPECT_TRUE(errors.empty());
}

}  // namespace
