// The hero's run: timing by arc length under scaled time, the overshoot carried between segments,
// the end of the path, placement at a stored checkpoint, the order in which the modifiers are
// driven, the automatic reload, the prediction enemies aim with, running out and walking on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "engine/render/RenderComponents.h"
#include "engine/time/Time.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "game/Game.h"
#include "foundation/TimeScaleController.h"
#include "engine/physics/Collider.h"
#include "level/hero/PlayEvent.h"
#include "level/hero/Player.h"
#include "level/modifiers/CheckPointMod.h"
#include "level/path/PathModifier.h"
#include "level/modifiers/ShootingMod.h"
#include "level/modifiers/ShopMod.h"
#include "level/path/BezierSpline.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"

using engine::GameObject;
using engine::Time;
using engine::Vector3;

namespace {

// Writes every call it gets to a shared journal as "<segment>:<call>".
class RecordingMod : public PathModifier {
public:
    // Not owned: the fixture points it at its own journal_, and while it is null Note() drops the
    // call.
    std::vector<std::string>* journal = nullptr;
    // A count and not a flag, so that hiding the same modifier twice shows up in the placement
    // test.
    int hidden = 0;
    std::vector<float> actions;  // progress at each tap

    void Evaluate(float) override { Note("Evaluate"); }
    void OnStart(Runner* runner) override {
        // The base still has to receive the runner; the journal entry comes on top of it.
        PathModifier::OnStart(runner);
        Note("OnStart");
    }
    // Leaves out the base version, which evaluates at 1, so the journal's Evaluate entries come
    // from the hero's driving and not from the finish itself.
    void OnFinish() override { Note("OnFinish"); }
    void OnAction(float t) override { actions.push_back(t); }
    void Hide() override { ++hidden; }
    void OnEnterPattern(PathSegmentSet* set, PathSegment* segment) override {
        // Holds both the modifier's own segment and the one passed in: "PatA1:Enter(PatA,PatA0)"
        // means that PatA1's modifier was told that the pattern was entered through PatA0.
        Note("Enter(" + set->Name() + "," + segment->Name() + ")");
    }
    void OnExitPattern(PathSegmentSet* set, PathSegment* segment) override {
        Note("Exit(" + set->Name() + "," + segment->Name() + ")");
    }

private:
    void Note(const std::string& call) {
        if (journal) journal->push_back(Name() + ":" + call);
    }
};

// Runs the shipped Player template along straight paths made by hand. A test lays patterns with
// MakeSet(), hands them to the hero with Init() or SetPath(), and then moves him with Step();
// SegmentAt() and RecorderAt() work only after the hero has been given his path. The paths are
// built so that progress and distance convert by simple division, which the expected numbers rely
// on.
class PlayerTest : public testing::Test {
protected:
    void SetUp() override {
        engine::RegisterAnimComponents();
        engine::RegisterRenderComponents();
        game::RegisterComponents();
        engine::Resources::SetRoot(SLOWMO_ASSET_DIR);
        // The game config is static and the reload test changes it, so it is put back to its
        // defaults both here and in TearDown.
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        time_ = &GameObject::Create("Time").AddComponent<TimeScaleController>();
        // Collects what loading the template logs, so that a failed instantiation can print its
        // cause.
        engine::LogCapture log;
        GameObject* hero = engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/Player"));
        ASSERT_NE(hero, nullptr) << log.Text();
        player_ = hero->GetComponent<Player>();
        ASSERT_NE(player_, nullptr);
        // One frame passes before a test touches the hero, so his first-frame work is over when
        // Init() is called.
        engine_.Step(0.02f);
    }
    void TearDown() override { VorlixKit::SetGameConfig(VorlixKitGameConfig{}); }

    // A pattern of straight segments along +z, each with a recording modifier, continuing where
    // the last pattern ended. Segments are named "<pattern><index>".
    PathSegmentSet* MakeSet(const std::string& name, const std::vector<float>& lengths) {
        GameObject& root = GameObject::Create(name);
        auto* set = &root.AddComponent<PathSegmentSet>();
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            const float l = lengths[i];
            GameObject& object = GameObject::Create(name + std::to_string(i), &root.GetTransform());
            // The object carries the offset and the spline points stay local to it. Lengths {10,
            // 20} on a fresh fixture give segments starting at z 0 and 10, and leave end_ at 30
            // for the next pattern.
            object.GetTransform().SetPosition({0, 0, end_});
            auto& spline = object.AddComponent<BezierSpline>();
            // Control points at equal thirds make the cubic curve linear in its parameter, so
            // progress t lies exactly t * l along the segment. With l = 10, t = 0.5 gives 1.25 +
            // 2.5 + 1.25 = 5.
            spline.points = {{0, 0, 0}, {0, 0, l / 3}, {0, 0, 2 * l / 3}, {0, 0, l}};
            spline.modes.assign(2, BezierControlPointMode::Free);
            auto& segment = object.AddComponent<PathSegment>();
            object.AddComponent<RecordingMod>().journal = &journal_;
            segment.lastInSet = i + 1 == lengths.size();
            // Comes after the spline has its points and the recorder is attached, so that Init()
            // meets a complete segment.
            segment.Init();
            end_ += l;
        }
        sets_.push_back(set);
        return set;
    }
    // The index runs over the segments of all patterns in path order: with two patterns of three,
    // index 5 is the last segment of the second. It must lie within the hero's current list.
    PathSegment* SegmentAt(int index) const { return player_->Segments()[std::size_t(index)].Get(); }
    RecordingMod* RecorderAt(int index) const { return SegmentAt(index)->GetComponent<RecordingMod>(); }

    // One frame of `dt` real seconds, the hero stepped after the engine as the game controller does.
    void Step(float dt) {
        engine_.Step(dt);
        player_->GameUpdate();
    }

    engine::Engine engine_;
    TimeScaleController* time_ = nullptr;
    Player* player_ = nullptr;
    std::vector<PathSegmentSet*> sets_;
    std::vector<std::string> journal_;
    float end_ = 0;
};

TEST_F(PlayerTest, ASegmentTakesItsLengthOverSpeedInScaledTime) {
    struct Case {
        float scale;
        double realSeconds;  // to run 10 units at speed 10
    };
    // Ten units at speed 10 take one scaled second, which is 1 real second at scale 1 and 1 / 0.2
    // = 5 at scale 0.2.
    for (const Case c : {Case{1, 1}, Case{0.2f, 5}}) {
        SCOPED_TRACE(c.scale);
        sets_.clear();
        // The second segment keeps the path from ending when the first is left, so the hero is
        // still running at the check below. The scale goes into the name to give each run its own
        // pattern, "P10" and "P2".
        player_->Init({MakeSet("P" + std::to_string(int(c.scale * 10)), {10, 10})}, 0);
        player_->StartRun();
        time_->SetScale(c.scale);
        const float dt = 0.05f;
        double real = 0;
        // The cap of 10 real seconds ends the loop if the hero does not advance.
        while (player_->CurveIndex() == 0 && real < 10) {
            Step(dt);
            real += dt;
        }
        // Leaving the segment is noticed only once a frame, so the measured time may be off by one
        // frame of 0.05 s.
        EXPECT_NEAR(real, c.realSeconds, dt + 1e-6);
        EXPECT_TRUE(player_->IsRunning());
    }
}

TEST_F(PlayerTest, TheDistanceRunPastASegmentsEndCarriesIntoTheNext) {
    PathSegmentSet* set = MakeSet("P", {10, 20});
    player_->Init({set}, 0);
    player_->StartRun();
    Step(1.1f);  // 11 units: 1 past the first segment's end
    EXPECT_EQ(player_->CurveIndex(), 1);
    // The one unit left over is measured against the new segment's length, 1 / 20 = 0.05; carrying
    // the old segment's fraction would give 0.1.
    EXPECT_NEAR(player_->MoveProgress(), 0.05f, 1e-5f);
    time_->SetScale(0);  // places the hero without advancing him
    Step(0.02f);
    EXPECT_NEAR(player_->GetTransform().Position().z, 11.0f, 1e-3f);
}

TEST_F(PlayerTest, TheEndOfThePathStopsTheHeroAndTheTaps) {
    player_->Init({MakeSet("P", {10})}, 0);
    player_->StartRun();
    // Besides halving the distance, this leaves a scale other than 1, so that the check after the
    // end shows the hero putting it back.
    time_->SetScale(0.5f);
    Step(1.0f);  // progress 0.5
    player_->OnAction();
    ASSERT_EQ(RecorderAt(0)->actions.size(), 1u);
    EXPECT_NEAR(RecorderAt(0)->actions[0], 0.5f, 1e-5f);

    // Each frame covers 10 * 0.25 * 0.5 = 1.25 units, so the remaining 5 units take about four
    // frames; 20 is just a bound.
    for (int i = 0; i < 20 && player_->IsAlive(); ++i) Step(0.25f);
    EXPECT_FALSE(player_->IsAlive());
    EXPECT_FALSE(player_->IsRunning());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(player_->GetCurrentSegment(), nullptr);
    player_->OnAction();
    player_->OnHoldAction();
    EXPECT_EQ(RecorderAt(0)->actions.size(), 1u) << "taps after the end are ignored";
}

TEST_F(PlayerTest, PlacementAtTheStoredCheckpoint) {
    struct Case {
        const char* name;
        bool checkpointFirst;  // segment 0 carries checkpoint 0
        bool checkpointFifth;  // segment 5 carries checkpoint 1
        int stored;
        int startIndex;
        int hiddenUpTo;  // segments below this index have their modifiers hidden
    };
    // In the fourth case the stored checkpoint does exist at segment 5, yet the hero starts at 0:
    // without a checkpoint on the first segment the stored one is not looked up. In the third, an
    // unknown checkpoint leads back to the first one.
    const Case cases[] = {
        {"matching checkpoint at segment 5", true, true, 1, 5, 5},
        {"the first checkpoint itself", true, true, 0, 0, 0},
        {"no checkpoint matches: the first one, nothing hidden", true, true, 7, 0, 0},
        {"no checkpoint at the first segment", false, true, 1, 0, 0},
        {"no checkpoint at all", false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case lays its patterns from z 0 again, so that segment i starts at 10 * i as the
        // position check expects.
        end_ = 0;
        PathSegmentSet* a = MakeSet(std::string("A") + c.name, {10, 10, 10});
        PathSegmentSet* b = MakeSet(std::string("B") + c.name, {10, 10, 10});
        // SegmentAt() reads the hero's list, so the path must be set once before checkpoints can
        // be attached. That first call must hide nothing, or the counts below would be too high;
        // the second call does the placement under test.
        player_->SetPath({a, b}, 0);  // lists the segments
        if (c.checkpointFirst) SegmentAt(0)->GetGameObject().AddComponent<CheckPointMod>()._index = 0;
        if (c.checkpointFifth) SegmentAt(5)->GetGameObject().AddComponent<CheckPointMod>()._index = 1;

        player_->SetPath({a, b}, c.stored);
        EXPECT_EQ(player_->CurveIndex(), c.startIndex);
        EXPECT_EQ(player_->SegmentCount(), 6);
        EXPECT_NEAR(player_->GetTransform().Position().z, 10.0f * float(c.startIndex), 1e-4f);
        // With the start at segment 5, segments 0 to 4 must count exactly one Hide() and segment 5
        // none.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(RecorderAt(i)->hidden, i < c.hiddenUpTo ? 1 : 0) << "segment " << i;
    }
}

TEST_F(PlayerTest, ModifiersAreDrivenInContractOrderAndPatternsMarkedCompleted) {
    PathSegmentSet* a = MakeSet("PatA", {10, 10});
    PathSegmentSet* b = MakeSet("PatB", {10});
    std::vector<std::string> started, finished;
    auto s1 = Player::OnPatternStarted.Subscribe([&](PathSegmentSet* set) { started.push_back(set->Name()); });
    // Runs while the finish event is being sent, so it sees the pattern not yet marked; the checks
    // after the run see the mark.
    auto s2 = Player::OnPatternFinished.Subscribe([&](PathSegmentSet* set) {
        finished.push_back(set->Name());
        EXPECT_FALSE(Var::IsPatternCompleted(set->Name())) << "marked after the exit calls";
    });
    player_->Init({a, b}, 0);
    player_->StartRun();
    // The path is 30 units long, so the fourth frame reaches its end. The frames before stop at
    // 7.5, 15 and 22.5, inside each of the three segments in turn, so every segment gets
    // evaluated.
    for (int i = 0; i < 10 && player_->IsAlive(); ++i) Step(0.75f);  // 7.5 units a frame
    ASSERT_FALSE(player_->IsAlive());

    // Consecutive evaluations of one segment count once.
    std::vector<std::string> calls;
    // How often a segment is evaluated depends on the frame length, so neighbouring repeats are
    // dropped and only the order is compared.
    for (const std::string& call : journal_)
        if (calls.empty() || call != calls.back()) calls.push_back(call);
    // Each modifier of a pattern hears of the entry before the first segment starts, and of the
    // exit after the last one finishes. A pattern's exit calls come before the next pattern's
    // entry calls.
    const std::vector<std::string> expected = {
        "PatA0:Enter(PatA,PatA0)", "PatA1:Enter(PatA,PatA0)", "PatA0:OnStart", "PatA0:Evaluate", "PatA0:OnFinish",
        "PatA1:OnStart", "PatA1:Evaluate", "PatA1:OnFinish", "PatA0:Exit(PatA,PatA1)", "PatA1:Exit(PatA,PatA1)",
        "PatB0:Enter(PatB,PatB0)", "PatB0:OnStart", "PatB0:Evaluate", "PatB0:OnFinish", "PatB0:Exit(PatB,PatB0)",
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(started, (std::vector<std::string>{"PatA", "PatB"}));
    EXPECT_EQ(finished, (std::vector<std::string>{"PatA", "PatB"}));
    EXPECT_TRUE(Var::IsPatternCompleted("PatA"));
    EXPECT_TRUE(Var::IsPatternCompleted("PatB"));
    // The last pattern stays current after the end of the path, although there is no current
    // segment any more.
    EXPECT_EQ(player_->CurrentSet(), b);
}

TEST_F(PlayerTest, AutomaticReloadBeforeAndInShootingSegments) {
    // 0 plain, 1 plain before a shooting segment, 2 shooting, 3 plain (last).
    struct Case {
        const char* name;
        int index;
        int bullets;
        bool locked;
        int grant;
        int expected;
    };
    // The lock holds back only the reload ahead of the window: the locked second case keeps its 2
    // bullets, while the locked last case still receives its one. The refill ahead of the window
    // gives a full magazine whatever the grant is; inside, the grant itself is the number of
    // bullets, and only an empty magazine gets it.
    const Case cases[] = {
        {"before a shooting segment: a full magazine", 1, 0, false, 1, Player::kDefaultMagazineSize},
        {"before a shooting segment, locked: nothing", 1, 2, true, 1, 2},
        {"not before a shooting segment: nothing", 0, 2, false, 1, 2},
        {"in a shooting segment, empty: the granted bullet", 2, 0, false, 1, 1},
        {"in a shooting segment, empty, remote grant 3", 2, 0, false, 3, 3},
        {"in a shooting segment, empty, no grant", 2, 0, false, 0, 0},
        {"in a shooting segment with bullets left: nothing", 2, 2, false, 1, 2},
        {"in a shooting segment, locked, empty: still granted", 2, 0, true, 1, 1},
    };
    player_->Init({MakeSet("P", {10, 10, 10, 10})}, 0);
    // Added after Init(), so the hero has to ask the segments for their modifiers at the time of
    // the check. It also turns segment 1 into the one before a shooting segment.
    SegmentAt(2)->GetGameObject().AddComponent<ShootingMod>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VorlixKitGameConfig config;
        config.grant_extra_bullet = c.grant;
        VorlixKit::SetGameConfig(config);
        // AddToIndex() takes a step and not a target, so the difference from the current index is
        // passed. Going from segment 1 back to 0 adds -1.
        player_->AddToIndex(c.index - player_->CurveIndex());
        // One hero serves all cases, so index, bullets, lock and grant are all set again before
        // each CheckReload(); a value left out would leak in from the case before.
        player_->SetBullets(c.bullets);
        player_->LockAutoReload(c.locked);
        player_->CheckReload();
        EXPECT_EQ(player_->Bullets(), c.expected);
    }
    EXPECT_TRUE(player_->IsShootingMode(2));
    EXPECT_FALSE(player_->IsShootingMode(1));
}

TEST_F(PlayerTest, EnteringPastTheLastShootingSegmentMarksEveryStageDone) {
    player_->Init({MakeSet("P", {10, 10, 10, 10})}, 0);
    SegmentAt(1)->GetGameObject().AddComponent<ShootingMod>();
    SegmentAt(3)->GetGameObject().AddComponent<CheckPointMod>();
    std::vector<std::pair<int, int>> reached;  // segment index, checkpoint
    // Reads the index during the event, so the pairs also show that the hero's index has already
    // moved on when the event is sent.
    auto sub = Player::OnCheckPointReached.Subscribe([&](int c) { reached.emplace_back(player_->CurveIndex(), c); });
    player_->StartRun();
    EXPECT_EQ(player_->GetNextCheckpoint(), SegmentAt(3));
    // A second at speed 10 covers one 10-unit segment, so three steps bring him to segment 3.
    for (int i = 0; i < 3; ++i) {
        time_->SetScale(1);  // the shooting segment's slow motion aside
        Step(1.0f);
    }
    ASSERT_EQ(player_->CurveIndex(), 3);
    // Segment 2 is the first past the last shooting segment. At segment 3 the same value is sent
    // again, although a checkpoint sits there.
    EXPECT_EQ(reached, (std::vector<std::pair<int, int>>{{2, Player::kAllCheckpointsDone}, {3, Player::kAllCheckpointsDone}}));
    EXPECT_FALSE(player_->AnyShootingModLeft());
}

TEST_F(PlayerTest, PredictedPositionLeadsOntoTheNextSegmentAndEndsAtTheAimPoint) {
    player_->Init({MakeSet("P", {10, 10})}, 0);
    player_->StartRun();
    Step(0.8f);  // progress 0.8 on the first segment
    ASSERT_EQ(player_->CurveIndex(), 0);
    // On these 10-unit segments at speed 10, half the argument counts as lead: 0.8 + 0.1 = 0.9
    // gives z 9. The argument 1 below gives 0.8 + 0.5 = 1.3, so 0.3 of the second segment, 10 + 3
    // = 13.
    EXPECT_NEAR(player_->GetPositionInFuture(0.2f).z, 9.0f, 1e-3f);
    EXPECT_NEAR(player_->GetPositionInFuture(1).z, 13.0f, 1e-3f) << "0.3 into the next segment's own spline";

    Step(1.0f);  // progress 0.8 on the last segment
    ASSERT_EQ(player_->CurveIndex(), 1);
    ASSERT_NEAR(player_->MoveProgress(), 0.8f, 1e-4f);
    const Vector3 aim = player_->GetTargetPoint();
    EXPECT_NE(aim, player_->GetTransform().Position()) << "the template's \"Armature\" is above the feet";
    // 0.8 + 0.5 runs past the end and no segment follows, so the answer is the aim point where he
    // is now and not a point on the spline.
    EXPECT_EQ(player_->GetPositionInFuture(1), aim);
}

TEST_F(PlayerTest, RunningOutTheSegmentThenLanding) {
    player_->Init({MakeSet("P", {10, 10})}, 0);
    player_->StartRun();
    Step(0.5f);
    player_->StopUpdates();
    player_->EndUpdating();
    // Drops the entries of the normal run, so the counts below cover just the running out.
    journal_.clear();
    // Half the segment is left and each frame covers 1.25 of its 10 units, so four frames use it
    // up and the fifth finds nothing more to run.
    for (int i = 0; i < 5; ++i) Step(0.125f);  // the fifth frame places him at the end and lands
    EXPECT_EQ(player_->CurveIndex(), 0) << "no segment is finished or started";
    EXPECT_FALSE(player_->IsFinishingSegment());
    EXPECT_NEAR(player_->GetTransform().Position().z, 10.0f, 1e-3f);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "P0:Evaluate"), 5);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "P0:OnFinish"), 0);
    engine::Animator* anim = player_->GetAnimator();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->GetBool("Land01"));
    EXPECT_TRUE(anim->GetBool("Stop"));
}

TEST_F(PlayerTest, WalkingOnRunsNoModifiersAndStaysOnTheLastSegment) {
    player_->Init({MakeSet("P", {10, 10})}, 0);
    player_->StartRun();
    Step(0.5f);
    player_->StopUpdates();
    // Unlike the running out above, this mode does cross into the next segment, but without the
    // modifiers hearing of it.
    player_->SetJustMove();
    journal_.clear();
    // Five seconds are 50 units, far more than the 15 left, so he would run off the path if the
    // last segment did not hold him.
    for (int i = 0; i < 40; ++i) Step(0.125f);
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(player_->CurveIndex(), 1);
    EXPECT_NEAR(player_->GetTransform().Position().z, 20.0f, 0.02f);
}

TEST_F(PlayerTest, LandingEasesTheSpeedBackFromHalf) {
    player_->speed = 10;
    player_->OnLand();
    engine_.Step(0.02f);
    // One frame after landing, the speed must still be close to its starting value of half, 5.
    EXPECT_LT(player_->speed, 6.0f);
    // If the second landing took the reduced speed of the moment as the full one, the easing would
    // end near that value and not at 10.
    player_->OnLand();  // a second landing during the first starts from the full speed again
    for (int i = 0; i < 30; ++i) engine_.Step(0.02f);
    EXPECT_FLOAT_EQ(player_->speed, 10.0f);
}

TEST_F(PlayerTest, DebugMovesJumpToASegmentsFirstPoint) {
    player_->Init({MakeSet("P", {10, 10, 10, 10})}, 0);
    const auto expectAt = [&](int index) {
        EXPECT_EQ(player_->CurveIndex(), index);
        EXPECT_NEAR(player_->GetTransform().Position().z, 10.0f * float(index), 1e-4f);
    };
    player_->PrevSegment();
    expectAt(0);  // clamped
    player_->MoveToEnd();
    expectAt(3);  // no wait or shop: the last segment
    player_->NextSegment();
    expectAt(3);
    // A shop counts as a stop, and MoveToEnd() goes to the stop even though the hero already
    // stands beyond it at segment 3.
    SegmentAt(2)->GetGameObject().AddComponent<ShopMod>();
    player_->MoveToEnd();
    expectAt(2);
}

TEST_F(PlayerTest, TheTemplateCarriesTheModelAndTheAnimatorParameters) {
    engine::Animator* anim = player_->GetAnimator();
    ASSERT_NE(anim, nullptr);
    for (const char* name : {"Run01", "Land01", "Jump01", "LandJump", "Stop", "Flight_Time", "Angle"})
        EXPECT_TRUE(anim->HasParameter(name)) << name;
    ASSERT_NE(player_->GetCharacter(), nullptr);
    EXPECT_EQ(player_->GetCharacter()->Name(), "Character");

    // Turning back rotates "RotationFix" to 270 degrees about up in half a second of scaled time.
    engine::Transform* fix = player_->GetCharacter()->Find("RotationFix");
    ASSERT_NE(fix, nullptr);
    player_->Turn(true, 0, true, engine::Ease::Linear);
    EXPECT_TRUE(player_->IsTurned());
    // 30 frames of 0.02 s are 0.6 s, enough to let the half-second turn finish.
    for (int i = 0; i < 30; ++i) engine_.Step(0.02f);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(fix->LocalRotation(), engine::Quaternions::Euler(0, 270, 0))), 1.0f, 1e-4f);
}

TEST_F(PlayerTest, FootstepsSoundOnlyOnGroundWhileRunning) {
    PlayEvent* steps = player_->GetCharacter()->GetComponent<PlayEvent>();
    ASSERT_NE(steps, nullptr) << "the model receives its animation events";
    player_->Init({MakeSet("Steps", {20})}, 0);
    EXPECT_FALSE(steps->PlayOnGround(nullptr)) << "standing still";
    player_->StartRun();
    Step(0.05f);
    EXPECT_FALSE(steps->PlayOnGround(nullptr)) << "no ground below him";
    GameObject& floor = GameObject::Create("Floor");
    // The box is 1 high and centred 0.5 below the feet, so its top lies exactly at foot height.
    // Its length of 40 reaches 20 units ahead, which covers the rest of the path.
    floor.GetTransform().SetPosition(player_->GetTransform().Position() - engine::Vector3(0, 0.5f, 0));
    floor.AddComponent<engine::BoxCollider>().size = {4, 1, 40};
    Step(0.05f);
    EXPECT_TRUE(steps->PlayOnGround(nullptr));
    player_->FinishReached(false);
    EXPECT_FALSE(steps->PlayOnGround(nullptr)) << "past the finish";
}

}  // namespace

namespace {

TEST_F(PlayerTest, AStepLeavesTheOutfitsFootprintOrTheHerosOwnWhenTheOutfitHasNone) {
    // Looks at root objects alone, so a footprint counts only if it was left in the scene itself
    // and not under the hero. Objects already being destroyed are left out.
    auto count = [](std::string_view name) {
        int n = 0;
        for (GameObject* o : engine::SceneManager::ActiveScene().RootObjects())
            if (o->Name() == name && !o->IsDestroying()) ++n;
        return n;
    };
    // The fixture does without the catalogue; this test needs it for the outfit's footprints.
    GameObject::Create("GameResources").AddComponent<GameResources>();
    PlayEvent* steps = player_->GetCharacter()->GetComponent<PlayEvent>();
    ASSERT_NE(steps, nullptr);
    player_->Init({MakeSet("Steps", {20})}, 0);
    player_->StartRun();
    GameObject& floor = GameObject::Create("Floor");
    floor.GetTransform().SetPosition(player_->GetTransform().Position() - engine::Vector3(0, 0.5f, 0));
    floor.AddComponent<engine::BoxCollider>().size = {4, 1, 40};
    Step(0.05f);
    ASSERT_TRUE(steps->PlayOnGround(nullptr));
    // Exactly one, so the frame stepped before has not already left a footprint of its own.
    EXPECT_EQ(count("FootstepDust"), 1) << "the default outfit leaves the hero's own dust";
    Var::SetCharacterVariant(int(Unlocks::Outfit::Bundle_Christmas));
    // Applies the variant just stored, whereas ChangeVariation() would move on to the next one.
    player_->LoadVariation();
    ASSERT_TRUE(steps->PlayOnGround(nullptr));
    EXPECT_EQ(count("footsteps_snow"), 1) << "the winter outfit leaves snow";
    // The variant outlives the test and the fixture does not reset it, so it is put back here.
    Var::SetCharacterVariant(0);
    player_->FinishReached(false);  // no more steps from the running animation
    // 21 frames of 0.1 s come to 2.1 s, just past the footprints' two seconds.
    for (int i = 0; i < 21; ++i) engine_.Step(0.1f);
    EXPECT_EQ(count("footsteps_snow") + count("FootstepDust"), 0) << "footprints fade after 2 s";
}

}  // namespace
