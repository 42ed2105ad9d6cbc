// The switch to an alternative segment: the decision from its targets, asked before the segment
// starts and frozen once it has, and the segment the hero then runs.
#include <string>

#include "level/modifiers/Hittable.h"
#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "level/modifiers/AlternativePathMod.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"
#include "tests/level/cameramods/HeroFixture.h"

using engine::GameObject;

namespace {

// Answers IsDone from a plain field, so a test can turn the condition over between two questions
// without staging a hit.
class Target : public Hittable {
public:
    bool done = false;
    bool IsDone() const override { return done; }
};

class AlternativePathModTest : public HeroFixture {};

TEST_F(AlternativePathModTest, TheDecisionIsTakenNowUntilTheSegmentStartsThenItStands) {
    struct Case {
        const char* name;
        bool withTarget, targetDone;
        Condition condition;
        bool expected;
    };
    // An empty list counts as fulfilled under And and under Or alike, so a switch with no targets
    // takes the alternative. With one target the answer is simply that target's done flag.
    const Case cases[] = {
        {"empty list", false, false, Condition::And, true},
        {"empty list, Or", false, false, Condition::Or, true},
        {"target alive", true, false, Condition::And, false},
        {"target done", true, true, Condition::And, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlternativePathMod& mod = GameObject::Create("Fork").AddComponent<AlternativePathMod>();
        mod.hitCondition.condition = c.condition;
        Target* target = nullptr;
        if (c.withTarget) {
            target = &GameObject::Create("Target").AddComponent<Target>();
            target->done = c.targetDone;
            mod.hitCondition.list.emplace_back(target);
        }
        EXPECT_EQ(mod.ShouldUseAlternative(), c.expected);
        // Before the start nothing is stored: flipping the one target must flip the answer at
        // once. The flag is put back afterwards so that OnStart decides on the case's own value.
        // An empty list has nothing to flip.
        if (target) {
            target->done = !c.targetDone;
            EXPECT_EQ(mod.ShouldUseAlternative(), !c.expected) << "before the start, the targets decide now";
            target->done = c.targetDone;
        }
        mod.OnStart(&MakeHero());
        EXPECT_EQ(mod._useAlternative, c.expected);
        // Turned over once more, now after the start. In the case "target alive" the target
        // becomes done here, so a live answer would be true, yet the false taken by OnStart must
        // stand.
        if (target) target->done = !c.targetDone;
        EXPECT_EQ(mod.ShouldUseAlternative(), c.expected) << "after the start, the decision stands";
    }
}

// A pattern whose middle segment forks: the alternative climbs over a guard's post, the base
// segment runs flat. The switch takes the alternative once the guard is gone.
constexpr const char* kForkPattern = R"({
    "name": "p_fork",
    "components": [{"type": "PathSegmentSet"}],
    "children": [
        {"name": "Run", "components": [{"type": "PathSegment"},
            {"type": "BezierSpline", "points": [[0, 0, 0], [3, 0, 0], [7, 0, 0], [10, 0, 0]], "modes": [1, 1]}]},
        {"name": "Fork", "components": [
            {"type": "AlternativePathMod", "alternativeSegment": "Fork/Over",
             "hitCondition": {"list": ["Fork/Guard"], "condition": 1}},
            {"type": "PathSegment"},
            {"type": "BezierSpline", "points": [[0, 0, 0], [3, 0, 0], [7, 0, 0], [10, 0, 0]], "modes": [1, 1]}],
         "children": [
            {"name": "Guard", "position": [5, 0, 0], "components": [{"type": "Hittable"}]},
            {"name": "Over", "components": [{"type": "PathSegment"},
                {"type": "BezierSpline", "points": [[0, 0, 0], [3, 4, 0], [7, 4, 0], [10, 0, 0]], "modes": [1, 1]}]}
         ]},
        {"name": "End", "components": [{"type": "PathSegment"},
            {"type": "BezierSpline", "points": [[0, 0, 0], [3, 0, 0], [7, 0, 0], [10, 0, 0]], "modes": [1, 1]}]}
    ]
})";

TEST_F(AlternativePathModTest, TheHeroRunsTheChosenSegment) {
    const auto pattern = engine::Template::FromJson(engine::Json::parse(kForkPattern), "Test/p_fork");
    ASSERT_TRUE(pattern);
    for (bool guardGone : {false, true}) {
        SCOPED_TRACE(guardGone ? "guard gone" : "guard alive");
        GameObject* root = engine::Instantiate(pattern);
        ASSERT_TRUE(root);
        PathSegmentSet* set = root->GetComponent<PathSegmentSet>();
        set->Snap();
        set->Init();
        engine::Transform* fork = root->GetTransform().Find("Fork");
        AlternativePathMod* alternative = fork->GetGameObject().GetComponent<AlternativePathMod>();
        ASSERT_TRUE(alternative);
        PathSegment* over = fork->Find("Over")->GetGameObject().GetComponent<PathSegment>();
        ASSERT_EQ(alternative->GetAlternativeSegment(), over) << "the template's reference names this copy's child";
        // The guard goes before the run begins, because the choice is frozen once the fork starts.
        // A target that no longer exists counts as done.
        if (guardGone) engine::Destroy(&fork->Find("Guard")->GetGameObject());

        Player& hero = MakeHero();
        hero.Init({set}, 0);
        hero.StartRun();
        const auto step = [&] {
            engine_.Step(0.05f);
            hero.GameUpdate();
        };
        // Run is curve 0, Fork 1 and End 2. The limit of 400 steps, 20 s of game time, makes a
        // hero who does not advance fail the assertion below instead of hanging the test.
        for (int i = 0; i < 400 && hero.CurveIndex() < 1; ++i) step();
        ASSERT_EQ(hero.CurveIndex(), 1);
        // The alternative stands in for the fork's own segment under the same index: CurveIndex is
        // 1 either way and the segment behind it differs.
        EXPECT_EQ(hero.GetCurrentSegment(), guardGone ? over : fork->GetGameObject().GetComponent<PathSegment>());
        EXPECT_EQ(alternative->GetRunner(), &hero) << "the switch is started with the hero";
        // Half way along the fork by distance: the alternative's top, or the flat floor.
        while (hero.CurveIndex() == 1 && hero.MoveProgress() < 0.5f) step();
        // The alternative's control points have y 0, 4, 4, 0, which puts its middle at 3/8 * 4 +
        // 3/8 * 4 = 3, while the base segment stays at 0. A limit of 1 tells them apart even
        // though the loop stops a little past the middle.
        EXPECT_EQ(hero.GetTransform().Position().y > 1.0f, guardGone);
        // Both are destroyed and one more step is run before the next round, so that its set and
        // hero are alone on the path.
        engine::Destroy(root);
        engine::Destroy(&hero.GetGameObject());
        engine_.Step(0.02f);
    }
}

}  // namespace
