// The aim line: straight ahead, stopped by a wall, bent by ricochet props, and bounded.
#include "GunFixture.h"
#include "combat/core/PhysicsEnvironment.h"

namespace {

using engine::Vector3;

class AimLineTest : public GunFixture {
protected:
    // A thin slab at `at`, turned `degrees` about z; a ricochet prop when asked.
    static void Slab(const Vector3& at, float degrees, bool ricochet, float length = 4) {
        engine::GameObject& o = engine::GameObject::Create(ricochet ? "Prop" : "Wall");
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetRotation(engine::Quaternions::Euler(0, 0, degrees));
        o.AddComponent<engine::BoxCollider>().size = {0.2f, length, 2};
        if (ricochet) {
            engine::Rigidbody& body = o.AddComponent<engine::Rigidbody>();
            body.isKinematic = true;
            o.AddComponent<PhysicsEnvironment>().ricochet = true;
        }
    }
    std::vector<Vector3> Points(Weapons& weapons) {
        Step(2);  // props start and the world knows them
        weapons.UpdateTargeting();
        std::vector<Vector3> points;
        engine::LineRenderer* line = weapons.Line();
        for (int i = 0; i < line->PositionCount(); ++i) points.push_back(line->GetPosition(i));
        return points;
    }
};

TEST_F(AimLineTest, NothingAheadGivesTwentyUnits) {
    Weapons& weapons = MakeWeapons();
    const auto points = Points(weapons);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].x, 20, 1e-4f);
}

TEST_F(AimLineTest, APlainWallStopsIt) {
    Weapons& weapons = MakeWeapons();
    Slab({6, 0, 0}, 0, false);
    const auto points = Points(weapons);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].x, 5.9f, 1e-3f);
}

TEST_F(AimLineTest, ARicochetPropBendsItAndItEndsFiveUnitsPast) {
    Weapons& weapons = MakeWeapons();
    Slab({6, 0, 0}, 45, true);
    const auto points = Points(weapons);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[1].y, 0, 1e-3f);
    EXPECT_NEAR(points[1].x, 6, 0.2f);
    EXPECT_NEAR(glm::distance(points[2], points[1]), 5, 1e-3f);
    EXPECT_NEAR(std::abs(points[2].y - points[1].y), 5, 1e-2f) << "reflected to straight up or down";
}

TEST_F(AimLineTest, TwoFacingPropsCannotBounceItForever) {
    Weapons& weapons = MakeWeapons();
    // A ray that starts between two parallel ricochet walls, aimed at one of them at a slant.
    weapons.SetTargetingRotation(80);
    Slab({0, 3, 0}, 90, true, 200);
    Slab({0, -3, 0}, 90, true, 200);
    const auto points = Points(weapons);
    EXPECT_EQ(int(points.size()), Weapons::kMaxRicochetPoints + 2);
}

}  // namespace
