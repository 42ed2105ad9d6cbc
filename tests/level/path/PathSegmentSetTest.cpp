// Pattern sets and the level's chain: segments end to end, sets end to end, and the seeded choice
// of which enemy spots of a shooting window are filled.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "game/Game.h"
#include "level/path/BezierSpline.h"
#include "level/path/LevelDesignerHelper.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"

using engine::GameObject;
using engine::Json;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A pattern of three segments placed anywhere; the second is turned so that it heads along +x,
// and a prop without a segment sits between the first two.
Json PatternJson(const char* name) {
    return Json::parse(R"({
        "name": ")" + std::string(name) + R"(", "position": [40, 0, -7],
        "components": [{"type": "PathSegmentSet"}],
        "children": [
            {"name": "A", "position": [5, 5, 5], "components": [
                {"type": "BezierSpline", "points": [[0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0]], "modes": [0, 0]},
                {"type": "PathSegment"}]},
            {"name": "Prop", "position": [9, 9, 9]},
            {"name": "B", "position": [-3, 0, 0], "rotation": [0, 90, 0], "components": [
                {"type": "BezierSpline", "points": [[0, 0, 0], [0, 1, 1], [0, 1, 2], [0, 0, 4]], "modes": [0, 0]},
                {"type": "PathSegment"}]},
            {"name": "C", "components": [
                {"type": "BezierSpline", "points": [[0, 0, 0], [0, 0, 1], [0, 0, 2], [0, 2, 2]], "modes": [0, 0]},
                {"type": "PathSegment"}]}
        ]})");
}

class PathSegmentSetTest : public testing::Test {
protected:
    void SetUp() override { game::RegisterComponents(); }

    PathSegmentSet& MakePattern(const char* name, engine::Transform* parent = nullptr) {
        templates_.push_back(engine::Template::FromJson(PatternJson(name), name));
        EXPECT_TRUE(templates_.back());
        return *engine::Instantiate(templates_.back(), parent)->GetComponent<PathSegmentSet>();
    }
    static PathSegment& Segment(PathSegmentSet& set, const char* name) {
        return *set.GetTransform().Find(name)->GetComponent<PathSegment>();
    }

    engine::Engine engine_;
    std::vector<std::shared_ptr<engine::Template>> templates_;
};

TEST_F(PathSegmentSetTest, SnapLaysTheSegmentsEndToEnd) {
    PathSegmentSet& set = MakePattern("Pattern");
    set.Snap();
    PathSegment& a = Segment(set, "A");
    PathSegment& b = Segment(set, "B");
    PathSegment& c = Segment(set, "C");
    ExpectNear(a.GetTransform().LocalPosition(), {0, 0, 0});
    ExpectNear(b.GetTransform().Position(), a.LastPoint());
    ExpectNear(c.GetTransform().Position(), b.LastPoint());
    // Where that is: 3 along x, then B's 4 along its z, turned onto +x.
    ExpectNear(b.GetTransform().Position(), {43, 0, -7});
    ExpectNear(c.GetTransform().Position(), {47, 0, -7});
    ExpectNear(set.EndPoint(), {47, 2, -5});
    ExpectNear(set.GetTransform().Find("Prop")->LocalPosition(), {9, 9, 9});  // no segment: left alone
    // Snap measured the segments it moved.
    EXPECT_GT(b.Distance, 4.0f);
    EXPECT_NEAR(c.Distance, c.GetSpline()->GetAccurateDistance(), 1e-6f);
}

TEST_F(PathSegmentSetTest, InitMeasuresEverySegmentIncludingHiddenAlternatives) {
    PathSegmentSet& set = MakePattern("Pattern");
    PathSegment& c = Segment(set, "C");
    c.GetGameObject().SetActive(false);
    set.Init();
    EXPECT_NEAR(Segment(set, "A").Distance, 3.0f, 1e-4f);
    EXPECT_GT(c.Distance, 2.8f);  // longer than the chord to (0, 2, 2)
}

TEST_F(PathSegmentSetTest, LevelChainPutsEachSetAtThePreviousEnd) {
    GameObject& path = GameObject::Create("Path");
    path.GetTransform().SetPosition({0, 0, 100});
    LevelDesignerHelper& helper = path.AddComponent<LevelDesignerHelper>();
    PathSegmentSet& first = MakePattern("First", &path.GetTransform());
    PathSegmentSet& second = MakePattern("Second", &path.GetTransform());
    PathSegmentSet& off = MakePattern("Off", &path.GetTransform());
    off.GetGameObject().SetActive(false);
    helper.Snap();

    ExpectNear(first.GetTransform().LocalPosition(), {0, 0, 0});
    ExpectNear(second.GetTransform().Position(), first.EndPoint());
    ExpectNear(second.GetTransform().Position(), {7, 2, 102});
    // The second set is snapped within itself too.
    ExpectNear(Segment(second, "C").GetTransform().Position(), Segment(second, "B").LastPoint());
    ExpectNear(second.EndPoint(), {14, 4, 104});
    // An inactive set takes no part.
    ExpectNear(off.GetTransform().LocalPosition(), {40, 0, -7});
}

TEST_F(PathSegmentSetTest, EnemyCountIsDrawnBetweenTheBoundsAndTakenSpotsCount) {
    std::set<int> freeCounts, takenCounts;
    for (unsigned seed = 0; seed < 200; ++seed) {
        std::mt19937 generator(seed);
        const std::vector<int> chosen = PathSegmentSet::ChooseEnemySpots(generator, 2, 5, {false, false, false});
        freeCounts.insert(int(chosen.size()));
        EXPECT_EQ(std::set<int>(chosen.begin(), chosen.end()).size(), chosen.size()) << "a spot chosen twice";

        // Spot 1 already holds an enemy: it counts towards the number and is never chosen again.
        std::mt19937 again(seed);
        const std::vector<int> withTaken = PathSegmentSet::ChooseEnemySpots(again, 2, 5, {false, true, false});
        takenCounts.insert(int(withTaken.size()) + 1);
        EXPECT_EQ(std::count(withTaken.begin(), withTaken.end(), 1), 0);
    }
    EXPECT_EQ(freeCounts, (std::set<int>{2, 3}));
    EXPECT_EQ(takenCounts, (std::set<int>{2, 3}));
}

TEST_F(PathSegmentSetTest, EnemyChoiceFollowsTheSeedDrawForDraw) {
    struct Case {
        int minEnemies, maxEnemies, spots;
        int least, most;  // enemies placed
    };
    for (const Case& c : {Case{0, 1, 4, 0, 1}, Case{5, 1, 3, 1, 1}, Case{-3, 2, 2, 0, 2}, Case{0, -1, 3, 0, 0},
                          Case{1, 1, 0, 0, 0}}) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            std::mt19937 generator(seed);
            const std::vector<int> chosen =
                PathSegmentSet::ChooseEnemySpots(generator, c.minEnemies, c.maxEnemies, std::vector<bool>(std::size_t(c.spots)));
            EXPECT_GE(int(chosen.size()), c.least);
            EXPECT_LE(int(chosen.size()), c.most);
            // One draw for the count, one per spot filled: the level's generator moves on by exactly that.
            std::mt19937 reference(seed);
            reference.discard(1 + chosen.size());
            EXPECT_EQ(generator(), reference()) << "min " << c.minEnemies << " max " << c.maxEnemies;
        }
    }
    std::mt19937 a(7), b(7);
    EXPECT_EQ(PathSegmentSet::ChooseEnemySpots(a, 1, 4, std::vector<bool>(6)),
              PathSegmentSet::ChooseEnemySpots(b, 1, 4, std::vector<bool>(6)));
}

}  // namespace
