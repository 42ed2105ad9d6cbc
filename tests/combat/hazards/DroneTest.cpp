// Drones: a hit makes them tumble down, a survivor stays armed, and a drone's death counts nowhere.
#include "HazardFixture.h"
#include "combat/movers/DroneEnemy.h"
#include "foundation/Tracker.h"

namespace {

// Tests a drone's two fates after a hit of 1: with lives left it falls but can still fire, with
// none left it stops firing and adds to no kill count.
class DroneTest : public HazardFixture {
protected:
    // The shipped drone, hovering at (0, 5, 0).
    DroneEnemy& Drone(float lives) {
        engine::GameObject* made = engine::Instantiate(engine::Resources::Load<engine::Template>("Enemies/Drone"));
        if (!made) ADD_FAILURE() << (errors.empty() ? "no drone" : errors.back());
        made->GetTransform().SetPosition({0, 5, 0});
        DroneEnemy& drone = *made->GetComponent<DroneEnemy>();
        // Set after instantiating, so the test's number replaces what the template brings.
        drone.SetLives(lives);
        return drone;
    }
};

TEST_F(DroneTest, AHitDroneTumblesDownAndASurvivorStaysArmed) {
    DroneEnemy& drone = Drone(3);
    Step(30);
    EXPECT_NEAR(drone.GetTransform().Position().y, 5, 1e-3f) << "hovering";
    engine::Collider& body = *drone.GetComponent<engine::Collider>();
    // 3 lives less 1 leave 2, so the drone survives and the half second that follows shows its
    // fall.
    EXPECT_TRUE(drone.Damage(FarBullet(1), body));
    Step(30);
    EXPECT_TRUE(drone.IsAlive());
    EXPECT_TRUE(drone.IsDeadly()) << "still shoots when ordered";
    EXPECT_FALSE(body.isTrigger);
    EXPECT_LT(drone.GetTransform().Position().y, 4.5f) << "falls";
    // HasGun and GetGun differ on purpose here: the first denies a gun though the second returns
    // one.
    EXPECT_FALSE(drone.HasGun()) << "never makes its spot deadly";
    ASSERT_TRUE(drone.GetGun());
    // Counted before and after, because the bullet of the hit may bear the same name.
    const int before = CountNamed("Bullet");
    drone.Shoot(false);
    EXPECT_EQ(CountNamed("Bullet"), before + 1) << "a fallen survivor still shoots";
}

TEST_F(DroneTest, ADronesDeathIsNotCounted) {
    DroneEnemy& drone = Drone(1);
    Step();
    EXPECT_TRUE(drone.Damage(FarBullet(1), *drone.GetComponent<engine::Collider>()));
    EXPECT_FALSE(drone.IsAlive());
    EXPECT_FALSE(drone.IsDeadly());
    const int before = CountNamed("Bullet");
    drone.Shoot(false);
    EXPECT_EQ(CountNamed("Bullet"), before) << "a dead drone holds fire";
    // Both the fixture's counter and the tracker's total must stay at 0.
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(Tracker::TotalKills(Tracker::kills), 0);
}

}  // namespace
