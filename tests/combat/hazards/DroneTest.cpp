// Drones: a hit makes them tumble down, a survivor stays armed, and a drone's death counts nowhere.
#include "HazardFixture.h"
#include "combat/movers/DroneEnemy.h"
#include "foundation/Tracker.h"

namespace {

using engine::Json;

class DroneTest : public HazardFixture {
protected:
    DroneEnemy& Drone(float lives) {
        const Json json = {{"name", "Drone"},
                           {"layer", engine::Layers::NameToLayer("Enemy")},
                           {"position", {0, 5, 0}},
                           {"components", Json::array({{{"type", "DroneEnemy"}, {"enemyType", int(EnemyCategory::Drone)}},
                                                       {{"type", "Rigidbody"}, {"useGravity", false}},
                                                       {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.3}}})}};
        template_ = engine::Template::FromJson(json, "test/drone");
        DroneEnemy& drone = *engine::Instantiate(template_.get())->GetComponent<DroneEnemy>();
        drone.SetLives(lives);
        return drone;
    }

private:
    std::shared_ptr<engine::Template> template_;
};

TEST_F(DroneTest, AHitDroneTumblesDownAndASurvivorStaysArmed) {
    DroneEnemy& drone = Drone(3);
    Step(30);
    EXPECT_NEAR(drone.GetTransform().Position().y, 5, 1e-3f) << "hovering";
    engine::Collider& body = *drone.GetComponent<engine::Collider>();
    EXPECT_TRUE(drone.Damage(FarBullet(1), body));
    Step(30);
    EXPECT_TRUE(drone.IsAlive());
    EXPECT_TRUE(drone.IsDeadly()) << "still shoots when ordered";
    EXPECT_FALSE(body.isTrigger);
    EXPECT_LT(drone.GetTransform().Position().y, 4.5f) << "falls";
    EXPECT_FALSE(drone.HasGun()) << "never makes its spot deadly";
}

TEST_F(DroneTest, ADronesDeathIsNotCounted) {
    DroneEnemy& drone = Drone(1);
    Step();
    EXPECT_TRUE(drone.Damage(FarBullet(1), *drone.GetComponent<engine::Collider>()));
    EXPECT_FALSE(drone.IsAlive());
    EXPECT_FALSE(drone.IsDeadly());
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(Tracker::TotalKills(Tracker::kills), 0);
}

}  // namespace
