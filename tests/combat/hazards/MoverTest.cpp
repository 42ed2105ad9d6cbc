// Enemy movers: a lap takes the path's length over the speed in scaled time, the actions fire
// once per lap, and an enemy that starts tracking the hero tells its mover once.
#include "HazardFixture.h"
#include "combat/enemies/HumanEnemy.h"
#include "combat/movers/EnemyMover.h"
#include "combat/spots/EnemySpot.h"
#include "level/path/BezierSpline.h"

namespace {

class MoverTest : public HazardFixture {
protected:
    // A spot walking its enemy along a straight 10-unit path at 0.5 units a second.
    EnemyMover& Walker(std::vector<EnemyMover::MoveAction> actions = {}) {
        engine::GameObject& o = engine::GameObject::Create("Spot");
        o.GetTransform().SetPosition({0, 0, 40});
        BezierSpline& path = o.AddComponent<BezierSpline>();
        path.points = {{0, 0, 0}, {10.0f / 3, 0, 0}, {20.0f / 3, 0, 0}, {10, 0, 0}};
        path.modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
        EnemySpot& spot = o.AddComponent<EnemySpot>();
        spot._enemy = engine::Ref<Enemy>(&MakeEnemy(EnemyCategory::Default, 1, Variant(), 0, {0, 0, 40}));
        EnemyMover& mover = o.AddComponent<EnemyMover>();
        mover.actions = std::move(actions);
        return mover;
    }
    void Seconds(float seconds) { Step(int(seconds * 60 + 0.5f)); }
};

// Counts what the mover is told.
class CountingMover : public EnemyMover {
public:
    void Spot(Enemy& enemy) override {
        ++spotted;
        EnemyMover::Spot(enemy);
    }
    int spotted = 0;
};

TEST_F(MoverTest, AnEnemyThatStartsTrackingTellsItsMoverOnce) {
    engine::GameObject& o = engine::GameObject::Create("Spot");
    CountingMover& mover = o.AddComponent<CountingMover>();
    HumanEnemy& walker = MakeEnemy();
    walker.GetTransform().SetParent(&o.GetTransform(), false);
    walker.Track();
    walker.Track();
    EXPECT_EQ(mover.spotted, 1) << "a second Track changes nothing";
    EXPECT_TRUE(walker.IsTracking());

    HumanEnemy& standing = MakeEnemy();  // no mover above it: its own pose turns
    standing.Track();
    EXPECT_TRUE(standing.IsTracking());
    EXPECT_EQ(mover.spotted, 1);
}

TEST_F(MoverTest, ALapTakesLengthOverSpeedInScaledTime) {
    for (const float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        EnemyMover& mover = Walker();
        Step();
        ASSERT_TRUE(mover.IsRunning());
        Seconds(10);
        EXPECT_NEAR(mover.Progress(), 0.5f * scale, 0.01f);
        engine::Destroy(&mover.GetGameObject());
    }
}

TEST_F(MoverTest, ActionsFireOncePerLapAndAStopPausesTheWalk) {
    EnemyMover::MoveAction pause;
    pause.stop = true;
    pause.waitTime = 1;
    pause.timeAt = 0.5f;
    EnemyMover& mover = Walker({pause});
    Step();
    Seconds(10.2f);  // just past half the lap
    EXPECT_TRUE(mover.actions[0].completed);
    EXPECT_FLOAT_EQ(mover.Speed(), 0) << "paused";
    const float held = mover.Progress();
    Seconds(0.5f);
    EXPECT_NEAR(mover.Progress(), held, 1e-4f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(mover.Speed(), 0.5f) << "walks on";
    Seconds(10);  // into the second lap
    EXPECT_LT(mover.Progress(), 0.5f);
    EXPECT_FALSE(mover.actions[0].completed) << "armed again for the new lap";
    Seconds(10);
    EXPECT_TRUE(mover.actions[0].completed);
    EXPECT_FLOAT_EQ(mover.Speed(), 0) << "the pause comes again";
}

}  // namespace
