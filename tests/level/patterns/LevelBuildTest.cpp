// Building a level: the random middle with its checkpoints, the numbering and chaining of the
// placed sets, the record that rebuilds a lost level alike and is cleared by a win, the first
// level, designed lists, hand-placed levels, floors and missing start or finish lists.
#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/data/KeyValueStore.h"
#include "engine/core/Transform.h"
#include "foundation/Utilities.h"
#include "level/modifiers/CheckPointMod.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"
#include "level/dressing/Floor.h"
#include "tests/level/patterns/LevelFixture.h"

namespace {

using Names = std::vector<std::string>;

// Each name of the middle as P (pool), C (checkpoint) or E (empty).
std::string Shape(const Names& middle) {
    // The checkpoint and empty names also begin with "p_", so both are compared in full before the
    // prefix test. Start, finish and shop names lack that prefix and show as '?', so one that
    // strays into the middle spoils the shape.
    std::string shape;
    for (const std::string& name : middle)
        shape += name == "p_checkpoint_t" ? 'C' : name == "p_empty_1" ? 'E' : name.rfind("p_", 0) == 0 ? 'P' : '?';
    return shape;
}

// Gives the tests below their own suite name; the world they run in comes from LevelFixture.
class LevelBuildTest : public LevelFixture {};

TEST_F(LevelBuildTest, RandomMiddleFollowsTheCheckpointOffsetsAndEndsEmpty) {
    // An entry of 1 puts a checkpoint after the pattern at its place, 0 puts none, and the final
    // pattern is followed by the empty one instead. Traced for "0,1" with four patterns: nothing
    // after the first, a checkpoint after the second, the last entry again after the third, then P
    // and E, which gives PPCPCPE.
    const struct {
        const char* offsets;
        int size;  // 0: the default adaptive size (2)
        const char* shape;
    } cases[] = {
        {"1", 0, "PCPE"},
        {"1,0", 3, "PCPPE"},  // only the first pattern is followed by a checkpoint
        {"0", 3, "PPPE"},
        {"", 3, "PCPCPE"},  // no list: a checkpoint after every pattern but the last
        {"0,1", 4, "PPCPCPE"},  // the last entry serves the rest
        {"1,x", 3, "PCPCPE"},  // malformed: the default "1"
    };
    for (const auto& c : cases) {
        // Size 0 switches the randomizer off, so the level falls back to its adaptive size. With
        // another size the minimum equals the maximum, which leaves the length nothing to draw.
        Remote([&](VorlixKitGameConfig& r) {
            r.checkpoint_offset = c.offsets;
            r.pattern_randomizer_enabled = c.size > 0 ? 1 : 0;
            r.pattern_randomizer_min = r.pattern_randomizer_max = c.size;
        });
        // Build stores the seed and path of the level it makes. Left in place, that record would
        // make the next case replay this middle instead of following its own offsets.
        engine::Engine::Store().DeleteKey(Level::LEVEL_DATA);
        Level& level = Build();
        EXPECT_EQ(Shape(Middle()), c.shape) << c.offsets;
        EXPECT_EQ(level.data.path, Middle()) << "the random middle is kept for a replay";

        // Checkpoints are numbered in path order, one count across the whole level.
        int expected = 0;
        // The counter runs on from one set to the next, so numbering that began again in each set
        // would fail at the second checkpoint.
        for (PathSegmentSet* set : level.GetPath())
            for (CheckPointMod* checkpoint : set->GetGameObject().GetComponentsInChildren<CheckPointMod>())
                EXPECT_EQ(checkpoint->_index, expected++) << c.offsets;
        // Pool patterns carry no checkpoint of their own, so the total must match the C's of the
        // shape: PCPCPE gives 2.
        EXPECT_EQ(expected, int(std::count(c.shape, c.shape + std::strlen(c.shape), 'C')));
    }
}

TEST_F(LevelBuildTest, PlacedSetsAreNamedChainedAndMarkTheirLastSegment) {
    Level& level = Build();
    const Names& list = level.GetPatternsList();
    const std::vector<PathSegmentSet*>& sets = level.GetPath();
    // The two lists run in parallel, one set for each name. The assertion ends the test before the
    // loop can index past the shorter one.
    ASSERT_EQ(sets.size(), list.size());
    EXPECT_EQ(list.front().rfind("Start/s", 0), 0u) << list.front();
    EXPECT_EQ(list.back().rfind("Finish/f", 0), 0u) << list.back();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        EXPECT_EQ(sets[i]->GetGameObject().Name(), list[i]);
        EXPECT_EQ(sets[i]->GetTransform().Parent(), &level.GetTransform());
        EXPECT_TRUE(sets[i]->GetGameObject().GetComponentsInChildren<PathSegment>().back()->lastInSet) << list[i];
        // The first set has no set before it; its place at the origin is checked after the loop.
        // The positions are sums of floats, hence a tolerance instead of equality.
        if (i > 0) {
            const engine::Vector3 gap = sets[i]->GetTransform().Position() - sets[i - 1]->EndPoint();
            EXPECT_LT(glm::length(gap), 1e-4f) << "set " << i << " starts where the one before ends";
        }
    }
    EXPECT_LT(glm::length(sets[0]->GetTransform().Position()), 1e-6f);
}

TEST_F(LevelBuildTest, LostLevelIsRebuiltAlikeAndAWinClearsTheRecord) {
    // Gives the win further down a value to clear; without it the final check for 0 would prove
    // nothing.
    Var::SetCheckpoint(2);
    Level& first = Build();
    // These are copies because the next Build destroys this level, after which the reference first
    // must not be used.
    const Names patterns = first.GetPatternsList();
    const std::uint32_t seed = first.Seed();
    const std::uint32_t draws = first.GeneratorCheck();
    const Names used = first.AlreadyUsed();
    // The largest seed is 999 * 59 + 1 = 58942. The added 1 keeps 0 free for a record with no
    // level in progress, which is what a win leaves behind.
    EXPECT_GE(seed, 1u);
    EXPECT_LE(seed, 58942u) << "millisecond times second, plus 1";
    EXPECT_EQ(StoredRecord().seed, std::int32_t(seed));
    ASSERT_EQ(used.size(), 2u);

    // Lost: the scene reloads and the record builds the same level with the same draws.
    for (int replay = 0; replay < 2; ++replay) {
        // The second round reads the record as the first replay left it, so a replay that used up
        // or altered the record would show here.
        Level& again = Build();
        EXPECT_EQ(again.GetPatternsList(), patterns);
        EXPECT_EQ(again.Seed(), seed);
        EXPECT_EQ(again.GeneratorCheck(), draws);
        EXPECT_EQ(again.AlreadyUsed(), used) << "a stored middle uses nothing new";
    }

    level_->OnLevelFinished();
    // A win zeroes the seed and empties the path but keeps the used names, so the next random
    // middle can avoid them. Comparing the raw text also pins the key names and their order in the
    // stored format.
    EXPECT_EQ(engine::Engine::Store().GetString(Level::LEVEL_DATA),
              R"({"seed":0,"path":[],"used":[")" + used[0] + R"(",")" + used[1] + R"("],"predefinedEmpty":false})");
    EXPECT_EQ(Var::GetCheckpoint(), 0);
    for (const std::string& name : patterns) EXPECT_TRUE(Var::IsPatternCompleted(name)) << name;

    Level& next = Build();
    // Two kept names and two new ones. The pool of six still has four unused names for a level of
    // two, so no flush hands the old ones back.
    EXPECT_EQ(next.AlreadyUsed().size(), 4u) << "a new random middle";
    EXPECT_NE(StoredRecord().seed, 0);
    for (const std::string& name : used)
        EXPECT_EQ(std::count(next.data.path.begin(), next.data.path.end(), name), 0) << "used names wait for a flush";
}

TEST_F(LevelBuildTest, StoredRecordWithASeedAndPathIsBuiltAsStored) {
    // The seed is not 0 and the path is filled, so the build takes its middle from here and draws
    // none.
    Level::LevelData record;
    record.seed = 5131;
    record.path = {"p_d", kCheckpoint, "p_a", "p_empty_1"};
    record.used = {"p_d", "p_a"};
    Var::SaveData(record, Level::LEVEL_DATA);
    Level& level = Build();
    EXPECT_EQ(Middle(), record.path);
    EXPECT_EQ(level.Seed(), 5131u);

    // The start and finish are the first two draws of the seeded generator (two names each).
    std::mt19937 generator(5131);
    const int start = Utilities::RandomRange(generator, 0, 1);
    const int finish = Utilities::RandomRange(generator, 0, 1);
    EXPECT_EQ(level.GetPatternsList().front(), "Start/s" + std::to_string(start + 1));
    EXPECT_EQ(level.GetPatternsList().back(), "Finish/f" + std::to_string(finish + 1));
}

TEST_F(LevelBuildTest, SecretMissionKeepsItsOwnRecordAndAStaleFlagIsCleared) {
    Var::SetInt(Var::playing_secret_mission, 1);  // left over from a mission the process no longer plays
    Build();
    EXPECT_EQ(Var::GetInt(Var::playing_secret_mission), 0);
    // Held as a copy, to be compared with the stored record once the mission is won.
    const Level::LevelData normal = StoredRecord();
    EXPECT_NE(normal.seed, 0);

    // The mission must be switched on before Build, which otherwise clears the stored flag as
    // stale.
    Var::ToggleSecretMission(true);
    Level& mission = Build(Level::Type::SecretMission);
    EXPECT_NE(StoredRecord(Level::SECRET_LEVEL_DATA).seed, 0);
    // The finish is the last name, so size - 2 is the set right before it.
    EXPECT_EQ(mission.GetPatternsList()[mission.GetPatternsList().size() - 2], "Default/shop/SecretShop");
    mission.OnLevelFinished();
    EXPECT_FALSE(Var::secretMissionEnabled);
    EXPECT_EQ(StoredRecord(Level::SECRET_LEVEL_DATA).seed, 0);
    EXPECT_EQ(StoredRecord().seed, normal.seed) << "the normal level in progress survives";
    EXPECT_EQ(StoredRecord().path, normal.path);
}

TEST_F(LevelBuildTest, FirstLevelUsesTheFirstPatternsWithoutDrawing) {
    // Level 0 is shown as level 1. The designed list, blank included, is passed in to show that
    // the first-level patterns take its place.
    Var::SetLevel(0);
    Level& level = Build(Level::Type::Simple, std::make_shared<LevelPatterns>(LevelPatterns{{"p_a", "", "p_b"}}));
    EXPECT_EQ(level.GetPatternsList(), (Names{"First/p_start_first", "First/p_3_1_first", "First/p_finish_first"}));
    // Only the sets' shooting windows drew: one draw each, none for start and finish.
    std::mt19937 generator(level.Seed());
    // The results are dropped; each call only moves the generator on by one draw. The next raw
    // output must then equal GeneratorCheck, so a fourth draw inside the level would break the
    // match.
    for (int i = 0; i < 3; ++i) Utilities::RandomRange(generator, 0, 0);
    EXPECT_EQ(level.GeneratorCheck(), generator());

    Remote([](VorlixKitGameConfig& r) { r.load_override_first_level = 0; });
    // Removes the record of the build above, so that this one starts a new level.
    engine::Engine::Store().DeleteKey(Level::LEVEL_DATA);
    Level& plain = Build(Level::Type::Simple, std::make_shared<LevelPatterns>(LevelPatterns{{"p_a", "p_b"}}));
    // A designed list is placed as written: no checkpoints are put between its patterns and no
    // empty one at its end.
    EXPECT_EQ(Middle(), (Names{"p_a", "p_b"}));
    EXPECT_EQ(plain.GetPatternsList().front().rfind("Start/", 0), 0u);
}

TEST_F(LevelBuildTest, MissingStartOrFinishListIsAConfigurationErrorAndTheLevelStillBuilds) {
    // Only the name lists are emptied. The template table still holds p_empty_1, so that name can
    // stand in at both ends.
    catalogue_->starts.clear();
    catalogue_->finishes.clear();
    catalogue_->empty.clear();
    engine::LogCapture log;
    Level& level = Build();
    EXPECT_TRUE(log.Contains("GameResources.starts", engine::LogLevel::Error)) << log.Text();
    EXPECT_TRUE(log.Contains("GameResources.finishes", engine::LogLevel::Error)) << log.Text();
    EXPECT_TRUE(log.Contains("GameResources.empty", engine::LogLevel::Error)) << log.Text();
    EXPECT_EQ(level.GetPatternsList().front(), "p_empty_1");
    EXPECT_EQ(level.GetPatternsList().back(), "p_empty_1");
    EXPECT_EQ(level.GetPath().size(), level.GetPatternsList().size());
}

TEST_F(LevelBuildTest, UnknownPatternIsBuiltAsTheEmptyPattern) {
    engine::LogCapture log;
    Level& level = Build(Level::Type::Simple, std::make_shared<LevelPatterns>(LevelPatterns{{"p_nowhere"}}));
    EXPECT_TRUE(log.Contains("Fallback: object not found p_nowhere", engine::LogLevel::Error)) << log.Text();
    // Start, p_nowhere and finish. The set keeps the name that was asked for although its template
    // is the empty pattern's, so names and sets still correspond.
    ASSERT_EQ(level.GetPath().size(), 3u);
    EXPECT_EQ(level.GetPath()[1]->GetGameObject().Name(), "p_nowhere");
}

TEST_F(LevelBuildTest, FloorsAreMeasuredAndFilledToTheLowestBottom) {
    catalogue_->starts = {"floors"};
    // A floor reaches its scale to either side of its position. The first spans y 2 - 1 = 1 to 2 +
    // 1 = 3, the second -2 - 1 = -3 to -1, and the second's right edge is x 1 + 4 = 5.
    AddPattern("Start/floors", {{{0, 2, 0}, {1, 1, 1}, true}, {{1, -2, 0}, {4, 1, 1}, false}});
    Level& level = Build();
    EXPECT_FLOAT_EQ(level.LowestY(), -3);
    EXPECT_FLOAT_EQ(level.HighestY(), 3);
    const std::vector<Floor*> floors = level.GetPath()[0]->GetGameObject().GetComponentsInChildren<Floor>();
    ASSERT_EQ(floors.size(), 2u);
    // From y 2 a scale of 5 reaches down to 2 - 5 = -3, the lowest bottom. HighestY is still 3,
    // not 2 + 5 = 7, because it comes from the scales as designed.
    EXPECT_FLOAT_EQ(floors[0]->GetTransform().LocalScale().y, 5) << "|-3| + 2";
    EXPECT_FLOAT_EQ(floors[1]->GetTransform().LocalScale().y, 1);
    EXPECT_FLOAT_EQ(level.RightestX(), 5);
}

TEST_F(LevelBuildTest, HandPlacedLevelIsPlayedAsPlaced) {
    Var::adaptive_difficulty_increaser(0.5f);
    // MakeLevel is used instead of Build because the sets have to be under the root before Init
    // runs.
    Level& level = MakeLevel();
    for (const char* name : {"p_a", "p_b"})
        engine::Instantiate(catalogue_->patternMapByName.at(name), &level.GetTransform())->SetName(name);
    level.Init();
    EXPECT_TRUE(level.GetPatternsList().empty()) << "no start, shop, collectables or finish";
    ASSERT_EQ(level.GetPath().size(), 2u);
    EXPECT_EQ(level.GetPath()[1]->GetGameObject().Name(), "p_b");
    EXPECT_TRUE(level.GetPath()[1]->GetGameObject().GetComponentInChildren<PathSegment>()->lastInSet);
    // Neither template gives a position, so it is Init that moves p_b to the end of p_a.
    EXPECT_LT(glm::length(level.GetPath()[1]->GetTransform().Position() - level.GetPath()[0]->EndPoint()), 1e-4f);
    EXPECT_FLOAT_EQ(Var::adaptive_difficulty_increaser(), std::max(0.0f, Var::adaptive_difficulty_minimum()));
}

TEST_F(LevelBuildTest, SetWithTwoCheckpointsIsReportedAndBothAreNumbered) {
    engine::Json json = PatternJson("p_twice");
    // The component is added before the segment is copied, so both segments carry a checkpoint.
    json["children"][0]["components"].push_back({{"type", "CheckPointMod"}});
    engine::Json second = json["children"][0];
    second["name"] = "Segment2";
    json["children"].push_back(second);
    catalogue_->patternMapByName["p_twice"] = engine::Template::FromJson(json, "test/p_twice");
    engine::LogCapture log;
    Level& level = Build(Level::Type::Simple, std::make_shared<LevelPatterns>(LevelPatterns{{"p_twice", kCheckpoint}}));
    EXPECT_TRUE(log.Contains("There are too many checkpoints in one set", engine::LogLevel::Error)) << log.Text();
    std::vector<int> indexes;
    for (PathSegmentSet* set : level.GetPath())
        for (CheckPointMod* checkpoint : set->GetGameObject().GetComponentsInChildren<CheckPointMod>())
            indexes.push_back(checkpoint->_index);
    // The set p_twice takes 0 and 1 and the checkpoint pattern takes 2: the error is only reported
    // and the count goes on.
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2}));
}

TEST_F(LevelBuildTest, InactivePartsOfAPatternAreMeasuredButNotFittedOrNumbered) {
    // An alternative switched on later must have its length; what is off takes no floor or checkpoint part.
    engine::Json json = PatternJson("p_parts", {{{0, -1, 0}, {1, 1, 1}, false}});
    // A copy of the active segment, appended last so that it would take the lastInSet mark if
    // inactive segments counted. Its index of 7 cannot be mistaken for a number given by this
    // level, which has one active checkpoint.
    engine::Json off = json["children"][0];
    off["name"] = "Off";
    off["active"] = false;
    off["position"] = {0, 0, 3};
    off["components"].push_back({{"type", "CheckPointMod"}, {"_index", 7}});
    off["children"] = engine::Json::array({{{"name", "DeepFloor"},
                                             {"position", {0, -10, 0}},
                                             {"components", engine::Json::array({{{"type", "Floor"}, {"fillToBottom", true}}})}}});
    json["children"].push_back(off);
    catalogue_->patternMapByName["p_parts"] = engine::Template::FromJson(json, "test/p_parts");
    Level& level = Build(Level::Type::Simple, std::make_shared<LevelPatterns>(LevelPatterns{{"p_parts", kCheckpoint}}));

    PathSegmentSet* set = nullptr;
    for (PathSegmentSet* s : level.GetPath())
        if (s->GetGameObject().Name() == "p_parts") set = s;
    ASSERT_NE(set, nullptr);
    // Passing true includes inactive children, in child order, so the second entry is the one
    // named Off. Its curve runs from x 0 to x 3, hence the length of 3.
    const std::vector<PathSegment*> segments = set->GetGameObject().GetComponentsInChildren<PathSegment>(true);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_FLOAT_EQ(segments[1]->Distance, 3) << "the inactive segment is measured";
    EXPECT_TRUE(segments[0]->lastInSet) << "the last active segment ends the set";
    EXPECT_FALSE(segments[1]->lastInSet);
    // The active floor gives -1 - 1 = -2; the deep one would pull this to -10 or below.
    EXPECT_FLOAT_EQ(level.LowestY(), -2) << "the inactive floor at -10 is not fitted";
    EXPECT_EQ(set->GetGameObject().GetComponentInChildren<CheckPointMod>(true)->_index, 7) << "not numbered";
    int numbered = 0;
    // Without true the search skips what is inactive, so only the checkpoint pattern is found, and
    // it gets 0.
    for (PathSegmentSet* s : level.GetPath())
        for (CheckPointMod* checkpoint : s->GetGameObject().GetComponentsInChildren<CheckPointMod>()) EXPECT_EQ(checkpoint->_index, numbered++);
    EXPECT_EQ(numbered, 1);
}

}  // namespace
