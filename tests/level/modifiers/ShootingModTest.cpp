// The shooting window on its own: each target fires once at its mark (also when the progress jumps
// past it), its warning misses and tracking, the gun switched by the range, the early end and its
// climb back to full speed, the loss rule, and an alternative segment playing the same targets.
// The targets are fake spots, so the window is seen exactly as the level sees an enemy.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "level/cameramods/HeroFixture.h"
#include "level/hero/Player.h"
#include "level/modifiers/Hittable.h"
#include "level/modifiers/IShootingCheck.h"
#include "level/modifiers/IShootingTarget.h"
#include "level/modifiers/ShootingMod.h"
#include "level/path/PathSegment.h"

namespace {

// A spot with its enemy in one object, counting what the window asks of it.
class FakeSpot : public engine::Component, public IEnemySpot, public IShootingTarget {
public:
    // These switches put the enemy in or out of action. Of them, only staggered is changed by a
    // call on the spot (Refresh clears it); the others hold until the test sets them again.
    bool hasEnemy = true, alive = true, staggered = false, armed = true, deactivated = false;
    int shots = 0, misses = 0, tracks = 0, refreshes = 0, appears = 0, entered = 0, hidden = 0;

    void Create(std::mt19937&) override {}
    bool SetEnemyLives(int) override { return hasEnemy; }
    // A gunless enemy still counts as active here. The gun is asked about separately, in IsDeadly,
    // HasGun and Shoot.
    bool IsActive() override { return hasEnemy && alive && !staggered && !deactivated; }
    bool IsDeadly() override { return hasEnemy && armed; }
    // The spot hands out itself, so calls through either interface end up in the same counters. An
    // empty spot gives null.
    IShootingTarget* GetTarget() override { return hasEnemy ? this : nullptr; }
    Threat* GetThreat() override { return nullptr; }
    void Appear() override { ++appears; }
    void SetPlayer(Player*) override {}
    // As the enemy does: only alive, unstaggered and armed enemies fire.
    void Shoot(bool) override {
        if (IsActive() && armed) ++shots;
    }
    void OnPlayerEntersPattern() override { ++entered; }
    void HideSpot() override { ++hidden; }

    bool IsAlive() const override { return alive; }
    bool IsStaggered() const override { return staggered; }
    bool HasGun() const override { return armed; }
    // Clearing the stagger here means a test that wants a target staggered at its mark has to set
    // the flag after OnStart, or the window's own refresh wipes it.
    void Refresh() override { ++refreshes, staggered = false; }
    void Track() override { ++tracks; }
    // Misses are counted without a check that the enemy is alive, unlike shots. A count of zero
    // for a dead enemy therefore shows that the window itself held the call back.
    void Miss(const engine::Vector3&) override { ++misses; }
};

class Target : public Hittable {
public:
    bool done = false;
    bool IsDone() const override { return done; }
};

// Added to the window's own object as a neighbouring component; with allow false it holds back the
// early end.
class Objection : public engine::Component, public IShootingCheck {
public:
    bool allow = true;
    int asked = 0;
    bool CanProceed() override { return ++asked, allow; }
};

class ShootingModTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        hero_ = &MakeHero();
        engine::GameObject& segment = engine::GameObject::Create("Window");
        segment.AddComponent<PathSegment>();
        mod_ = &segment.AddComponent<ShootingMod>();
        // A flat curve gives the same slowed scale of 0.3 at each progress value, so a test can
        // tell a scale driven by the curve from one that has been let go.
        mod_->slowdownCurve = engine::Curve::Constant(0, 1, 0.3f);
    }
    // The config is shared by all tests, so the loss rule set in one of them would carry over into
    // the next without this.
    void TearDown() override { VorlixKit::SetGameConfig(VorlixKitGameConfig{}); }

    // The entry is copied into threats, so later changes to its data have to go through
    // mod_->threats. The returned reference is to the component, not the entry, and stays good
    // when the list grows or is cleared.
    FakeSpot& AddTarget(float shootAt) {
        FakeSpot& spot = engine::GameObject::Create("Spot", &mod_->GetTransform()).AddComponent<FakeSpot>();
        ShootingMod::Target target;
        target.data.spot = static_cast<IEnemySpot*>(&spot);
        target.data.shootAt = shootAt;
        mod_->threats.push_back(target);
        return spot;
    }
    // The hero runs the window through these progress values, then its end.
    void Run(std::initializer_list<float> progress, bool finish = true) {
        // With finish false the marks can still be inspected afterwards, since OnFinish resets
        // them.
        mod_->OnStart(hero_);
        for (float t : progress) mod_->Evaluate(t);
        if (finish) mod_->OnFinish();
    }

    Player* hero_ = nullptr;
    ShootingMod* mod_ = nullptr;
};

}  // namespace

TEST_F(ShootingModTest, EachTargetFiresOnceAtItsMarkUnlessItIsOutOfAction) {
    struct Case {
        const char* what;
        std::initializer_list<float> progress;
        // Runs after OnStart, so the refresh cannot undo it. Null leaves the spot ready to fire.
        void (*arrange)(FakeSpot&);
        int shots;
    };
    const Case cases[] = {
        {"frame by frame", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, nullptr, 1},
        {"one jump past the mark", {0.1f, 0.9f}, nullptr, 1},
        {"only the end's evaluation", {}, nullptr, 1},
        {"dead before its mark", {0.1f, 0.6f}, [](FakeSpot& s) { s.alive = false; }, 0},
        {"staggered at its mark", {0.1f, 0.6f}, [](FakeSpot& s) { s.staggered = true; }, 0},
        {"no enemy on the spot", {0.1f, 0.6f}, [](FakeSpot& s) { s.hasEnemy = false; }, 0},
        {"gunless", {0.1f, 0.6f}, [](FakeSpot& s) { s.armed = false; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The spot of the case before stays in the scene but is no longer listed, so threats[0] is
        // this case's target.
        mod_->threats.clear();
        FakeSpot& spot = AddTarget(0.5f);
        mod_->OnStart(hero_);  // refreshes: a stagger from before the window is gone
        if (c.arrange) c.arrange(spot);
        for (float t : c.progress) mod_->Evaluate(t);
        // The mark says that the progress has reached 0.5, not that a shot was fired: it is
        // expected for the dead, gunless and empty spots too. With {0.1, 0.9} the last value 0.9
        // is past 0.5, so done is true. For an empty list the && stops before the element ahead of
        // end() is read, and the mark is expected to be unset.
        EXPECT_EQ(mod_->threats[0].done, !std::empty(c.progress) && *(c.progress.end() - 1) >= 0.5f);
        // A target that was out at its mark stays marked: coming back to life fires nothing.
        spot.alive = true, spot.staggered = false;
        // In the case without progress values this is the evaluation that fires the shot; in the
        // others it must add none.
        mod_->Evaluate(0.95f);
        mod_->OnFinish();
        EXPECT_EQ(spot.shots, c.shots);
        EXPECT_FALSE(mod_->threats[0].done) << "the end resets the marks for a looping segment";
    }
}

TEST_F(ShootingModTest, MissesDueInOneFrameAllFireAndNoneForADeadEnemy) {
    FakeSpot& living = AddTarget(0.9f);
    FakeSpot& dead = AddTarget(0.9f);
    for (ShootingMod::Target& target : mod_->threats) {
        target.data.miss = true;
        // The jump from 0.1 to 0.45 passes 0.2, 0.3 and 0.4 but not 0.8, so three misses are due
        // in one evaluation. The shots at 0.9 lie beyond every value evaluated here.
        target.data.misses = {{0.2f}, {0.3f}, {0.4f}, {0.8f}};
    }
    dead.alive = false;
    Run({0.1f, 0.45f}, false);
    EXPECT_EQ(living.misses, 3) << "three misses due at once";
    EXPECT_EQ(dead.misses, 0);
    mod_->Evaluate(0.85f);
    // A second evaluation just after 0.8 has been passed would raise the count to 5 if a miss
    // could repeat.
    mod_->Evaluate(0.86f);
    EXPECT_EQ(living.misses, 4) << "each miss once";

    ShootingMod::TargetData generated;
    generated.misses = {{0.2f, false, {1, 2, 3}}};
    // Two more misses are added behind the one given, each 0.15 later: 0.2, 0.35, 0.5. They take
    // over its offset, which is why the last one is checked for both.
    generated.count = 2;
    generated.timeOffset = 0.15f;
    generated.GenerateMisses();
    ASSERT_EQ(generated.misses.size(), 3u);
    EXPECT_FLOAT_EQ(generated.misses[2].missAt, 0.5f);
    EXPECT_EQ(generated.misses[2].offset, engine::Vector3(1, 2, 3));
}

TEST_F(ShootingModTest, TrackingStartsShortlyBeforeTheShotOrAtOnceWithInstantAim) {
    FakeSpot& late = AddTarget(0.6f);
    FakeSpot& instant = AddTarget(0.6f);
    // The entries stand in the order they were added, so index 1 belongs to instant.
    mod_->threats[1].data.instaAim = true;
    Run({0.1f, 0.2f}, false);
    EXPECT_EQ(late.tracks, 0);
    EXPECT_EQ(instant.tracks, 2);
    // With a mark at 0.6 and a lead of 0.35, tracking starts at 0.25. The evaluations at 0.1 and
    // 0.2 come before that and this one after it, while instant aim has tracked from the first
    // evaluation.
    mod_->Evaluate(0.3f);
    EXPECT_EQ(late.tracks, 1) << "0.35 before its mark";
    mod_->Evaluate(0.7f);
    EXPECT_EQ(late.tracks, 1) << "no tracking once the shot is ordered";
    EXPECT_EQ(late.appears, 1);
    EXPECT_EQ(late.refreshes, 1) << "refreshed when the window starts";
}

TEST_F(ShootingModTest, TheRangeSwitchesTheHerosGun) {
    mod_->autoResumeTime = false;  // keep the window running to its end
    // A mark of 2 is never reached by the progress, so the target stays unfired for the whole
    // test.
    AddTarget(2);
    mod_->OnStart(hero_);
    mod_->Evaluate(0);
    EXPECT_TRUE(hero_->canShoot) << "the default range opens on the first evaluation";
    mod_->Evaluate(0.99f);
    EXPECT_TRUE(hero_->canShoot);
    mod_->Evaluate(1);
    EXPECT_FALSE(hero_->canShoot) << "and closes at 1";

    // The second pass follows without another OnStart, so the window is put back by hand before it
    // gets a new range.
    mod_->ResetData();
    mod_->shootingRange = {0.3f, 0.6f};
    mod_->Evaluate(0.2f);
    EXPECT_FALSE(hero_->canShoot);
    // The start of the range is inclusive: exactly 0.3 already opens the gun.
    mod_->Evaluate(0.3f);
    EXPECT_TRUE(hero_->canShoot);
    mod_->Evaluate(0.7f);
    EXPECT_FALSE(hero_->canShoot);
    EXPECT_FALSE(mod_->_canShoot) << "the aim is no longer driven";
}

// The early end needs three things at once: no target left in action, each hittable done, and no
// objection from a check on the same object. The test satisfies them one after another.
TEST_F(ShootingModTest, TheWindowEndsEarlyOnceEveryTargetAndHittableIsDone) {
    FakeSpot& spot = AddTarget(0.8f);
    Target& barrel = engine::GameObject::Create("Barrel").AddComponent<Target>();
    mod_->hittables.list = {engine::Ref<Hittable>(&barrel)};
    Objection& objection = mod_->GetGameObject().AddComponent<Objection>();

    Run({0.1f}, false);
    // Killed ahead of its mark at 0.8, the target counts as finished although it never fired.
    spot.alive = false;  // the last target is shot
    mod_->Evaluate(0.2f);
    EXPECT_FALSE(mod_->stopTimeEval) << "the barrel is not done";
    EXPECT_NEAR(engine::Time::TimeScale(), 0.3f, 1e-5f);

    barrel.done = true;
    objection.allow = false;
    mod_->Evaluate(0.3f);
    EXPECT_FALSE(mod_->stopTimeEval) << "a neighbour objects";
    objection.allow = true;
    // Ending at 0.5 sets the length of the climb: what is left of the progress, 0.5, is taken as
    // seconds.
    mod_->Evaluate(0.5f);
    EXPECT_TRUE(mod_->stopTimeEval);
    EXPECT_FALSE(hero_->canShoot);

    // The climb to 1 over (1 - 0.5) s of real time, whatever the time scale.
    engine_.Step(0.01f);
    // With the step before the loop this makes 0.26 s, about half of the climb from 0.3 to 1. A
    // straight line would be near 0.66 here; the wide bounds leave the exact shape open.
    for (int i = 0; i < 25; ++i) engine_.Step(0.01f);
    const float midway = engine::Time::TimeScale();
    EXPECT_GT(midway, 0.45f);
    EXPECT_LT(midway, 0.9f);
    // The total is now 0.56 s, past the 0.5 s of the climb, so the scale must have arrived at
    // exactly 1.
    for (int i = 0; i < 30; ++i) engine_.Step(0.01f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    mod_->Evaluate(0.6f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1) << "the curve no longer drives time";
}

TEST_F(ShootingModTest, WithoutAutoResumeOrWithATargetLeftTheCurveRunsToTheEnd) {
    mod_->autoResumeTime = false;
    Run({0.1f, 0.5f}, false);
    EXPECT_FALSE(mod_->stopTimeEval) << "no targets, but auto resume is off";

    mod_->autoResumeTime = true;
    // Only the flag has changed since the last evaluation, so the early end is decided afresh in
    // each one and needs no new start.
    mod_->Evaluate(0.6f);
    EXPECT_TRUE(mod_->stopTimeEval) << "a window with no targets is all out at once";
}

TEST_F(ShootingModTest, AnArmedSurvivorAtTheEndLosesTheLevelOnlyUnderTheRemoteRule) {
    struct Case {
        const char* what;
        // An int rather than a bool because only the value 1 switches the rule on; 2 behaves like
        // 0.
        int rule;
        bool armed;
        bool loses;
    };
    const Case cases[] = {
        {"rule off", 0, true, false},
        {"rule at 2 is not on", 2, true, false},
        {"rule on, armed", 1, true, true},
        {"rule on, gunless", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VorlixKitGameConfig config;
        config.lose_if_enemy_survives_enabled = c.rule;
        VorlixKit::SetGameConfig(config);
        mod_->threats.clear();
        FakeSpot& spot = AddTarget(2);  // never fires
        spot.armed = c.armed;
        int deaths = 0;
        // Declared after deaths, so it is destroyed before the counter that its callback refers
        // to.
        const engine::Subscription death = Player::OnDeath.Subscribe([&] { ++deaths; });
        // The progress ends at 0.5 with the mark at 2, so the enemy is still alive when OnFinish
        // applies the loss rule.
        Run({0.5f});
        EXPECT_EQ(deaths, c.loses ? 1 : 0);
        EXPECT_EQ(mod_->_canShoot, c.loses ? false : true) << "a lost window is not reset";
    }
}

TEST_F(ShootingModTest, AnAlternativePlaysTheSameTargetsAndMarks) {
    FakeSpot& spot = AddTarget(0.4f);
    engine::GameObject& other = engine::GameObject::Create("Alternative");
    other.AddComponent<PathSegment>();
    ShootingMod& alternative = other.AddComponent<ShootingMod>();
    // The alternative gets no target of its own; it takes them from the segment passed in.
    alternative.CopyForAlternative(mod_->GetGameObject().GetComponent<PathSegment>());

    alternative.OnStart(hero_);
    alternative.Evaluate(0.5f);
    EXPECT_EQ(spot.shots, 1);
    EXPECT_TRUE(mod_->threats[0].done) << "the mark is the parent's own";
    alternative.OnFinish();
    // The finish must not fire a target again that was already marked at 0.4.
    EXPECT_EQ(spot.shots, 1);
    EXPECT_FALSE(mod_->threats[0].done);
}

TEST_F(ShootingModTest, AnglesSpinAndSweepWithTheProgress) {
    mod_->flips = 1;
    mod_->minAngle = 10;
    mod_->maxAngle = 50;
    mod_->flipEasing = engine::Ease::Linear;
    mod_->Awake();
    // One flip is a full turn in the negative direction, so half the progress with linear easing
    // gives -360 * 0.5 = -180.
    EXPECT_FLOAT_EQ(mod_->GetEasedFlipAngle(0.5f), -180);
    // The sweep runs from minAngle to maxAngle with the sign turned round: -10 at the start, -50
    // at the end.
    EXPECT_FLOAT_EQ(mod_->GetEasedAngle(0), -10);
    EXPECT_FLOAT_EQ(mod_->GetEasedAngle(1), -50);
    mod_->turnBack = true;
    // Turning back adds half a turn: -10 + 180 = 170.
    EXPECT_FLOAT_EQ(mod_->GetEasedAngle(0), 170);
    EXPECT_FALSE(mod_->FlipValidation(1));
    EXPECT_TRUE(mod_->FlipValidation(0));
}
