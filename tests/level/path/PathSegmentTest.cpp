// Path segments: arc length from Init, segments without a usable spline, the loop rule, the
// alternative chosen and the base segment, hiding before a checkpoint, the marker filter.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "game/Game.h"
#include "level/hero/Player.h"
#include "level/modifiers/AlternativePathMod.h"
#include "level/path/PathModifier.h"
#include "level/path/BezierSpline.h"
#include "level/path/PathSegment.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A modifier that reports a chosen kind and counts Hide calls.
class ProbeMod : public PathModifier {
public:
    ModType type = ModType::Path;
    int hidden = 0;
    void Evaluate(float) override {}
    ModType GetModType() const override { return type; }
    void Hide() override { ++hidden; }
};

class PathSegmentTest : public testing::Test {
protected:
    void SetUp() override { game::RegisterComponents(); }

    // A segment object with a spline of the given points (none: no spline at all).
    PathSegment& MakeSegment(const std::string& name, std::optional<std::vector<Vector3>> points,
                             engine::Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(name, parent);
        if (points) {
            BezierSpline& spline = object.AddComponent<BezierSpline>();
            spline.points = *points;
            spline.modes.assign(std::size_t(spline.CurveCount() + 1), BezierControlPointMode::Free);
        }
        return object.AddComponent<PathSegment>();
    }

    engine::Engine engine_;
    const std::vector<Vector3> straight_{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {4, 0, 0}};
};

TEST_F(PathSegmentTest, InitMeasuresTheSplineInWorldUnits) {
    PathSegment& segment = MakeSegment("Segment", straight_);
    segment.GetTransform().SetLocalScale({2, 2, 2});
    segment.pathAccuracy = 20;
    BezierSpline* spline = segment.Init();
    ASSERT_EQ(spline, segment.GetComponent<BezierSpline>());
    EXPECT_EQ(spline->GetArcDistances().size(), 21u);
    EXPECT_NEAR(segment.Distance, 8.0f, 1e-4f);
    EXPECT_NEAR(segment.GetPoint(0.25f).x, 2.0f, 5e-3f);  // to the table's accuracy
    EXPECT_NEAR(segment.LastPoint().x, 8.0f, 1e-5f);
    EXPECT_NEAR(segment.FirstPoint().x, 0.0f, 1e-5f);
}

TEST_F(PathSegmentTest, ASegmentWithoutLengthIsReportedAndPassedInOneStep) {
    struct Case {
        const char* name;
        std::optional<std::vector<Vector3>> points;
        const char* says;
    };
    const Vector3 p{1, 2, 3};
    const std::vector<Case> cases = {
        {"Coincident", std::vector<Vector3>{p, p, p, p}, "fewer than two distinct points"},
        {"NoPoints", std::vector<Vector3>{}, "0 control points"},
        {"TwoPoints", std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}, "2 control points"},
        {"NoSpline", std::nullopt, "no BezierSpline"},
    };
    GameObject& pattern = GameObject::Create("Pattern");
    for (const Case& c : cases) {
        engine::LogCapture log;
        PathSegment& segment = MakeSegment(c.name, c.points, &pattern.GetTransform());
        segment.Init();
        segment.Init();  // the level build measures twice; the fault is told once
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.Text();
        EXPECT_EQ(segment.Distance, PathSegment::kMinDistance) << c.name;
        EXPECT_TRUE(log.Contains(std::string("'Pattern/") + c.name + "'", engine::LogLevel::Error)) << log.Text();
        EXPECT_TRUE(log.Contains(c.says)) << log.Text();
        const Vector3 at = segment.GetPoint(0.5f);  // still a point, never a NaN
        EXPECT_EQ(at, at) << c.name;
    }
}

TEST_F(PathSegmentTest, PointsNotInWholeCurvesAreReportedButMeasured) {
    engine::LogCapture log;
    PathSegment& segment = MakeSegment("Ragged", std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {9, 0, 0}});
    segment.Init();
    EXPECT_TRUE(log.Contains("5 control points", engine::LogLevel::Error)) << log.Text();
    EXPECT_NEAR(segment.Distance, 3.0f, 1e-4f);  // the whole curve; the loose point is ignored
}

// The hero's part of the loop rule: after each finished segment the index steps on by 1.
std::vector<int> RunsPerSegment(Player& hero, const std::vector<PathSegment*>& path, int limit = 100) {
    std::vector<int> runs(path.size(), 0);
    for (int steps = 0; hero.CurveIndex() < int(path.size()) && steps < limit; ++steps) {
        const int index = hero.CurveIndex();
        ++runs[std::size_t(index)];
        path[std::size_t(index)]->OnFinish(&hero);
        hero.AddToIndex(1);
    }
    return runs;
}

TEST_F(PathSegmentTest, LoopRuleReplaysTheSegmentAndTheOneBefore) {
    std::vector<PathSegment*> path;
    for (const char* name : {"A", "B", "C", "D"}) path.push_back(&MakeSegment(name, straight_));
    path[2]->loopEnabled = true;
    path[2]->loopCount = 2;  // loopIndexReturn keeps its default, -2
    Player& hero = GameObject::Create("Hero").AddComponent<Player>();
    EXPECT_EQ(RunsPerSegment(hero, path), (std::vector<int>{1, 3, 3, 1}));
    EXPECT_EQ(path[2]->loopCount, 0);

    // The count is the segment's own: a second pass no longer loops.
    Player& again = GameObject::Create("Hero").AddComponent<Player>();
    EXPECT_EQ(RunsPerSegment(again, path), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(PathSegmentTest, LoopRuleCountsAndSwitches) {
    struct Case {
        bool enabled;
        int count;
        int indexReturn;
        std::vector<int> runs;  // of two segments, the second looping; capped at 20 steps
    };
    for (const Case& c : {Case{false, 3, -2, {1, 1}}, Case{true, 0, -2, {1, 1}}, Case{true, 3, -1, {1, 4}},
                          Case{true, -1, -1, {1, 19}}}) {
        std::vector<PathSegment*> path{&MakeSegment("A", straight_), &MakeSegment("B", straight_)};
        path[1]->loopEnabled = c.enabled;
        path[1]->loopCount = c.count;
        path[1]->loopIndexReturn = c.indexReturn;
        Player& hero = GameObject::Create("Hero").AddComponent<Player>();
        EXPECT_EQ(RunsPerSegment(hero, path, 20), c.runs) << "count " << c.count;
        if (c.count < 0) {
            EXPECT_LT(path[1]->loopCount, 0);  // never runs out
        }
    }
}

TEST_F(PathSegmentTest, GetChoosesTheFirstAlternativeThatSaysSo) {
    // The switches are on the object before the segment is: it finds them when it is created.
    GameObject& forkObject = GameObject::Create("Fork");
    auto& toLeft = forkObject.AddComponent<AlternativePathMod>();
    auto& toRight = forkObject.AddComponent<AlternativePathMod>();
    PathSegment& fork = forkObject.AddComponent<PathSegment>();
    PathSegment& left = MakeSegment("Left", straight_, &forkObject.GetTransform());
    PathSegment& right = MakeSegment("Right", straight_, &forkObject.GetTransform());
    toLeft.alternativeSegment = &left;
    toRight.alternativeSegment = &right;
    // Once started, a switch keeps the decision it took; here it is set by hand.
    Player& hero = GameObject::Create("Hero").AddComponent<Player>();
    toLeft.OnStart(&hero);
    toRight.OnStart(&hero);
    toLeft._useAlternative = toRight._useAlternative = false;

    EXPECT_EQ(fork.Get(), &fork);
    toRight._useAlternative = true;
    EXPECT_EQ(fork.Get(), &right);
    toLeft._useAlternative = true;
    EXPECT_EQ(fork.Get(), &left);
    toLeft.alternativeSegment = nullptr;  // a switch without a segment is passed over
    EXPECT_EQ(fork.Get(), &right);

    EXPECT_EQ(left.GetOriginal(), &fork);
    EXPECT_EQ(right.GetOriginal(), &fork);
    EXPECT_EQ(fork.GetOriginal(), &fork);
    // A segment under a parent that switches nothing is its own base.
    PathSegment& plain = MakeSegment("Plain", straight_, &left.GetTransform());
    EXPECT_EQ(plain.GetOriginal(), &plain);
}

TEST_F(PathSegmentTest, HidingBeforeACheckpointReachesEveryModifierBelow) {
    PathSegment& segment = MakeSegment("Segment", straight_);
    ProbeMod& own = segment.GetGameObject().AddComponent<ProbeMod>();
    GameObject& alternative = GameObject::Create("Alternative", &segment.GetTransform());
    ProbeMod& below = alternative.AddComponent<ProbeMod>();
    alternative.SetActive(false);
    ProbeMod& elsewhere = GameObject::Create("Next").AddComponent<ProbeMod>();

    segment.HideObjectBeforeCheckpoint();
    EXPECT_EQ(own.hidden, 1);
    EXPECT_EQ(below.hidden, 1);
    EXPECT_EQ(elsewhere.hidden, 0);
}

TEST_F(PathSegmentTest, TemplateFieldsReachTheSegment) {
    const auto pattern = engine::Template::FromJson(engine::Json::parse(R"({
        "name": "Segment",
        "components": [
            {"type": "BezierSpline", "points": [[0, 0, 0], [0, 0, 1], [0, 0, 2], [0, 0, 5]], "modes": [1, 2]},
            {"type": "PathSegment", "loopEnabled": true, "loopCount": 2, "loopIndexReturn": -3, "pathAccuracy": 10,
             "drawGizmos": {"m_keys": [1, 2], "m_values": [false, true]}}
        ]})"), "Test/Segment");
    ASSERT_TRUE(pattern);
    PathSegment& segment = *engine::Instantiate(pattern)->GetComponent<PathSegment>();
    EXPECT_TRUE(segment.loopEnabled);
    EXPECT_EQ(segment.loopCount, 2);
    EXPECT_EQ(segment.loopIndexReturn, -3);
    segment.Init();
    EXPECT_EQ(segment.GetSpline()->GetArcDistances().size(), 11u);
    EXPECT_NEAR(segment.Distance, 5.0f, 1e-4f);
    EXPECT_EQ(segment.GetSpline()->GetControlPointMode(3), BezierControlPointMode::Mirrored);

    // The marker filter as read: Time off, Shooting on, the rest drawn; Path modifiers always.
    struct Case {
        ModType type;
        bool drawn;
    };
    ProbeMod& probe = segment.GetGameObject().AddComponent<ProbeMod>();
    for (const Case& c : {Case{ModType::Time, false}, Case{ModType::Shooting, true}, Case{ModType::Animation, true},
                          Case{ModType::Path, true}}) {
        probe.type = c.type;
        EXPECT_EQ(segment.CheckMod(&probe), c.drawn) << int(c.type);
    }
    segment.drawGizmos.Set(ModType::Path, false);
    probe.type = ModType::Path;
    EXPECT_TRUE(segment.CheckMod(&probe));
}

}  // namespace
