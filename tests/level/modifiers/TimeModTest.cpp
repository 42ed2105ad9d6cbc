// The slow-motion modifier: the scale along a segment under the remote factors and the adaptive
// addend, the time stop and its resume, and the per-pattern difficulty override.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/TimeScaleController.h"
#include "level/modifiers/IDifficultyOverride.h"
#include "level/modifiers/TimeMod.h"
#include "level/path/PathSegmentSet.h"

using engine::Curve;
using engine::GameObject;
using engine::Time;

namespace {

// Several of these can sit on one object, which is how the tests stack caps.
class Cap : public engine::Component, public IDifficultyOverride {
public:
    float max = 0;
    float GetMaxDifficulty() override { return max; }
};

class TimeModTest : public testing::Test {
protected:
    // The config is reset before the objects are made, so each test starts from the default
    // factors. The controller is made here because the tests reach it through
    // TimeScaleController::Instance().
    void SetUp() override {
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        GameObject::Create("Time").AddComponent<TimeScaleController>();
        mod_ = &GameObject::Create("Segment").AddComponent<TimeMod>();
    }
    void TearDown() override { VorlixKit::SetGameConfig(VorlixKitGameConfig{}); }

    // The change is applied to a default config, so fields it leaves alone go back to their
    // defaults instead of keeping what an earlier call set.
    static void Remote(void (*change)(VorlixKitGameConfig&)) {
        VorlixKitGameConfig config;
        change(config);
        VorlixKit::SetGameConfig(config);
    }

    // As a member it is constructed before SetUp runs, so the engine exists by the time the first
    // object is created.
    engine::Engine engine_;
    TimeMod* mod_ = nullptr;
};

}  // namespace

// Without a stop or resume, the curve value is limited to at most 1, multiplied, and then the
// offset and addend are added; the sum is held between 0.01 and 1. For example 0.4 * 0.5 + 0.1 =
// 0.3, while 0.3 - 0.5 ends at 0.01. A curve value of 1.5 counts as 1 before the multiplier,
// giving 0.5 and not 0.75.
TEST_F(TimeModTest, EvaluateSetsTheScaleAlongTheSegment) {
    struct Case {
        const char* what;
        Curve curve;
        float t;
        float expected;
        // These defaults are neutral, so a row lists only what it changes.
        float multiplier = 1, offset = 0;
        int adaptive = 1;
        float addend = 0;
        // Either flag replaces the curve by a straight line. The stop falls as 1 - 0.95 * t /
        // 0.75, reaching 0.05 at 0.75 and 0 beyond it; the resume rises as 0.05 + 0.95 * t. At
        // 0.375 the stop gives 0.525, at 0.9 the resume gives 0.905. Both take a t of 0 as 0.1.
        bool timeStop = false, resume = false;
    };
    const Case cases[] = {
        {"flat curve", Curve::Constant(0, 1, 0.5f), 0.3f, 0.5f},
        {"sloped curve", Curve::Linear(0, 0.2f, 1, 0.6f), 0.5f, 0.4f},
        {"curve 0 is clamped up", Curve::Constant(0, 1, 0), 0.5f, 0.01f},
        {"curve above 1 is clamped before the factors", Curve::Constant(0, 1, 1.5f), 0.5f, 0.5f, 0.5f},
        {"multiplier and offset", Curve::Constant(0, 1, 0.4f), 0.5f, 0.3f, 0.5f, 0.1f},
        {"adaptive addend", Curve::Constant(0, 1, 0.5f), 0.5f, 0.7f, 1, 0, 1, 0.2f},
        {"adaptive off ignores the addend", Curve::Constant(0, 1, 0.5f), 0.5f, 0.5f, 1, 0, 0, 0.2f},
        {"sum above 1", Curve::Constant(0, 1, 1), 0.5f, 1.0f, 1, 0, 1, 0.05f},
        {"negative sum", Curve::Constant(0, 1, 0.3f), 0.5f, 0.01f, 1, -0.5f},
        {"stop line at its start (t taken as 0.1)", Curve::Constant(0, 1, 0.3f), 0, 1 - 0.95f * 0.1f / 0.75f, 1, 0, 1, 0, true},
        {"stop line midway", Curve::Constant(0, 1, 0.3f), 0.375f, 0.525f, 1, 0, 1, 0, true},
        {"stop line at its end", Curve::Constant(0, 1, 0.3f), 0.75f, 0.05f, 1, 0, 1, 0, true},
        {"past the stop", Curve::Constant(0, 1, 0.3f), 0.8f, 0, 1, 0, 1, 0, true},
        {"resume line", Curve::Constant(0, 1, 0.3f), 0.5f, 0.525f, 1, 0, 1, 0, false, true},
        {"resume line from 0.1", Curve::Constant(0, 1, 0.3f), 0, 0.145f, 1, 0, 1, 0, false, true},
        {"resume wins over a stop", Curve::Constant(0, 1, 0.3f), 0.9f, 0.905f, 1, 0, 1, 0, true, true},
    };
    for (const Case& c : cases) {
        // The modifier is shared by all rows, so each row sets the whole config and every field it
        // depends on; a leftover flag would change the next result.
        VorlixKitGameConfig config;
        config.time_multiplier = c.multiplier;
        config.time_offset = c.offset;
        config.adaptive_difficulty = c.adaptive;
        VorlixKit::SetGameConfig(config);
        mod_->slowdownCurve = c.curve;
        // Written directly, without OnStart, which would work the addend out from the stored value
        // and the override.
        mod_->adaptive_difficulty_increaser = c.addend;
        mod_->timeStopEnabled = c.timeStop;
        mod_->resumeAfterStop = c.resume;
        mod_->Evaluate(c.t);
        EXPECT_NEAR(Time::TimeScale(), c.expected, 1e-5f) << c.what;
    }
}

TEST_F(TimeModTest, ATapEndsTheStopAndStopTimeEvalLeavesTimeAlone) {
    mod_->timeStopEnabled = true;
    // The tap does not set the scale to full speed itself. It swaps the stop for the resume line,
    // which the following evaluations then climb.
    mod_->OnAction(0.3f);
    EXPECT_FALSE(mod_->timeStopEnabled);
    EXPECT_TRUE(mod_->resumeAfterStop);
    mod_->Evaluate(0.5f);
    EXPECT_NEAR(Time::TimeScale(), 0.525f, 1e-5f);
    mod_->OnAction(0.6f);  // no stop running: nothing changes
    EXPECT_TRUE(mod_->resumeAfterStop);

    // The resume line would give 0.905 at 0.9, so finding 0.66 again shows that the evaluation did
    // not touch the scale.
    TimeScaleController::Instance()->SetScale(0.66f);
    mod_->stopTimeEval = true;
    mod_->Evaluate(0.9f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.66f);
    EXPECT_EQ(mod_->GetModType(), ModType::Time);
}

// The addend used is the smaller of the stored value and the override, with a negative override
// meaning none. Zero is a real override, so a plain test for non-zero would be wrong here.
TEST_F(TimeModTest, OnStartTakesTheOverrideCappedByTheStoredValue) {
    struct Case {
        float stored, override_, expected;
    };
    const Case cases[] = {
        {0.05f, -1, 0.05f},      // no override: the stored value
        {0.05f, 0.04f, 0.04f},   // a lower override
        {0.02f, 0.04f, 0.02f},   // never above the stored value
        {-0.02f, 0.04f, -0.02f}, // a negative stored value stands
        {0.05f, 0, 0},           // an override of 0 is an override
    };
    for (const Case& c : cases) {
        // Stored before OnStart because the value is read there, once for each start.
        Var::adaptive_difficulty_increaser(c.stored);
        mod_->override_difficulty_increaser = c.override_;
        mod_->OnStart(nullptr);
        EXPECT_FLOAT_EQ(mod_->adaptive_difficulty_increaser, c.expected) << c.stored << " " << c.override_;
    }
}

TEST_F(TimeModTest, PatternOverrideFromTheTutorialTableUntilCompleted) {
    // Entered through the pattern's set: the pattern's name is the set's object name.
    GameObject& pattern = GameObject::Create("p_1005_1");
    PathSegmentSet& set = pattern.AddComponent<PathSegmentSet>();
    // Higher than the table's 0.04, so the cap by the stored value cannot hide which of the two
    // was used.
    Var::adaptive_difficulty_increaser(0.06f);
    mod_->OnEnterPattern(&set, nullptr);
    EXPECT_FLOAT_EQ(mod_->override_difficulty_increaser, 0.04f);
    mod_->OnStart(nullptr);
    EXPECT_FLOAT_EQ(mod_->adaptive_difficulty_increaser, 0.04f);

    // Completed in this scene: the override it had stays for the scene's life.
    Var::SaveCompletedPattern("p_1005_1");
    // Applied again to the same modifier, which already holds 0.04; completing the pattern must
    // not clear that.
    mod_->ApplyPatternOverride("p_1005_1");
    EXPECT_FLOAT_EQ(mod_->override_difficulty_increaser, 0.04f);

    // A fresh modifier of a completed pattern no longer reads the tutorial table.
    TimeMod& fresh = GameObject::Create("Segment2").AddComponent<TimeMod>();
    fresh.ApplyPatternOverride("p_1005_1");
    EXPECT_FLOAT_EQ(fresh.override_difficulty_increaser, -1);
    // With no override left, the stored 0.06 goes through unchanged.
    fresh.OnStart(nullptr);
    EXPECT_FLOAT_EQ(fresh.adaptive_difficulty_increaser, 0.06f);
}

TEST_F(TimeModTest, PatternOverrideFromTheRemoteTableAndTheCaps) {
    // The second pattern also has a tutorial value, so the two tables disagree about it: 0.01 here
    // against 0.04 there.
    Remote([](VorlixKitGameConfig& c) { c.override_patterns_difficulty = R"({"p_7_1": 0.03, "p_1005_1": 0.01})"; });
    mod_->ApplyPatternOverride("p_7_1");
    EXPECT_FLOAT_EQ(mod_->override_difficulty_increaser, 0.03f);
    // The tutorial value is taken over the remote one while the pattern is not completed.
    TimeMod& tutorial = GameObject::Create("Tutorial").AddComponent<TimeMod>();
    tutorial.ApplyPatternOverride("p_1005_1");
    EXPECT_FLOAT_EQ(tutorial.override_difficulty_increaser, 0.04f);
    // In neither table: none.
    TimeMod& plain = GameObject::Create("Plain").AddComponent<TimeMod>();
    plain.ApplyPatternOverride("p_8_1");
    EXPECT_FLOAT_EQ(plain.override_difficulty_increaser, -1);

    // Caps on the modifier's object, in order: the first replaces "none", the next ones lower it.
    struct Case {
        const char* pattern;
        std::vector<float> caps;
        float expected;
    };
    // Caps are taken one after another. For {0.2, 0.1, 0.15} the value goes from none to 0.2, down
    // to 0.1, and 0.15 leaves it there. For p_7_1 the remote 0.03 is the starting point, so a cap
    // of 0.2 changes nothing and 0.01 lowers it. After -0.5 the value counts as none, so 0.1
    // replaces it although it is higher.
    const Case cases[] = {
        {"p_8_1", {0.2f}, 0.2f},
        {"p_8_1", {0.2f, 0.1f, 0.15f}, 0.1f},
        {"p_7_1", {0.2f}, 0.03f},
        {"p_7_1", {0.01f}, 0.01f},
        {"p_8_1", {-0.5f, 0.1f}, 0.1f},  // a negative cap reads as none again
    };
    for (const Case& c : cases) {
        // A new object for each case, since caps left from the case before would be applied as
        // well.
        GameObject& o = GameObject::Create("Capped");
        TimeMod& capped = o.AddComponent<TimeMod>();
        // The caps have to be in place before ApplyPatternOverride, which reads them from the
        // object.
        for (float m : c.caps) o.AddComponent<Cap>().max = m;
        capped.ApplyPatternOverride(c.pattern);
        EXPECT_FLOAT_EQ(capped.override_difficulty_increaser, c.expected) << c.pattern << " caps " << c.caps.size();
    }
}

TEST_F(TimeModTest, GetFloatReadsOneKeyOfAJsonObjectText) {
    struct Case {
        const char* json;
        float expected;
        bool logged;
    };
    // An absent key gives the fallback silently, as it is a normal state. A value of the wrong
    // type, a text that is not an object, broken JSON or a number beyond float range also gives
    // the fallback, but logs an error. A whole number such as 2 is accepted.
    const Case cases[] = {
        {"", -1, false},
        {"{}", -1, false},
        {R"({"k": 0.5})", 0.5f, false},
        {R"({"other": 0.5})", -1, false},
        {R"({"k": 2})", 2, false},
        {R"({"k": "0.5"})", -1, true},
        {R"([0.5])", -1, true},
        {R"({"k": 0.5)", -1, true},
        {R"({"k": 1e39})", -1, true},  // past float range: no infinite time scale
        {R"({"k": -1e300})", -1, true},
    };
    for (const Case& c : cases) {
        // Created inside the loop so that an error logged by one case is not counted for the next.
        engine::LogCapture log;
        EXPECT_FLOAT_EQ(TimeMod::GetFloat("k", c.json, -1), c.expected) << c.json;
        EXPECT_EQ(log.Count(engine::LogLevel::Error) > 0, c.logged) << c.json;
    }
}
