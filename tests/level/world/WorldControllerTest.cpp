// The player's place among worlds and stages: the migration of the progress records, the stage
// types along the delivered layout (bosses, bonus stages, wrapping past the last world), the
// designed list of a stage and its remote override, the secret track, the looks, and the fallbacks
// for a bad layout or an empty boss list.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/data/KeyValueStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "level/world/WorldController.h"
#include "screens/header/UINewWorld.h"

namespace {

using Type = Level::Type;

// The game config and the secret-mission flag are static and outlive a test, so both are put back
// to their defaults before and after each one. The engine is a member and is therefore built
// before SetUp runs.
class WorldControllerTest : public testing::Test {
protected:
    void SetUp() override {
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        Var::secretMissionEnabled = false;
    }
    void TearDown() override {
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        Var::secretMissionEnabled = false;
    }

    // Starts from a default config on each call, so a second call in the same test drops what the
    // first one set. A test that needs two fields changed together has to change them in one
    // lambda.
    static void Remote(const std::function<void(VorlixKitGameConfig&)>& change) {
        VorlixKitGameConfig config;
        change(config);
        VorlixKit::SetGameConfig(config);
    }
    static void Layout(const std::string& json) {
        Remote([&](VorlixKitGameConfig& c) { c.worlds_structure = json; });
    }

    // Builds the designed level in memory, so a test can pick the names and lists it needs without
    // a matching asset in the data folder. The name matters: remote overrides are matched against
    // it.
    static DesignedLevel Designed(const std::string& name, std::vector<std::string> list) {
        auto asset = std::make_shared<LevelPatterns>();
        asset->list = std::move(list);
        return DesignedLevel{asset, name, "Levels/" + name};
    }
    static std::shared_ptr<World> MakeWorld(WorldId type, std::vector<DesignedLevel> levels = {}) {
        auto world = std::make_shared<World>();
        world->type = type;
        world->levels = std::move(levels);
        return world;
    }
    // World i gets WorldId(i), so the id a controller returns tells directly which entry of the
    // list was chosen.
    static std::vector<std::shared_ptr<World>> Worlds(int count) {
        std::vector<std::shared_ptr<World>> worlds;
        for (int i = 0; i < count; ++i) worlds.push_back(MakeWorld(WorldId(i)));
        return worlds;
    }

    // A controller with `worlds` main worlds, its progress loaded.
    WorldController& Controller(int worlds = 6, int secretWorlds = 1) {
        auto& controller = engine::GameObject::Create("GameplayController").AddComponent<WorldController>();
        controller.worlds = Worlds(worlds);
        // Secret worlds are numbered from 10, which keeps their ids apart from those of the main
        // worlds in these tests, at most eight of them.
        for (int i = 0; i < secretWorlds; ++i) controller.secretWorlds.push_back(MakeWorld(WorldId(10 + i)));
        // Load comes after both lists are filled, because the migration compares the stored
        // max_worlds with the number of worlds present. With empty lists it would record the wrong
        // counts.
        controller.Load();
        return controller;
    }

    static std::string Stored(std::string_view key) { return engine::Engine::Store().GetString(key); }
    static std::vector<std::string> List(const std::shared_ptr<const LevelPatterns>& p) {
        return p ? p->list : std::vector<std::string>{"<none>"};
    }

    engine::Engine engine_{engine::Engine::Settings{SLOWMO_TEST_DATA_DIR "/world"}};
};

TEST_F(WorldControllerTest, ProgressRecordsMigrateWhenWorldsAreAdded) {
    // One row holds the state before loading (main record, world index, world counts, secret
    // counter) and the two records and the world index expected afterwards. No row stores a secret
    // record, so that one is created from the old counter in each case.
    struct Case {
        const char* what;
        const char* mainRecord;  // nullptr: none stored
        int worldIndex;
        int worlds;
        int secretMissionLevel;
        int secretWorlds;
        const char* expectMain;
        int expectWorldIndex;
        const char* expectSecret;
    };
    // Main track: with 6 worlds stored and 8 present, index 9 lies past the old worlds and goes to
    // world 6, the first added one, at stage 0. Index 6 is not past the old count, so it keeps
    // stage 3. Secret track: mission 15 at seven missions a world is world 2, past the single old
    // world, so with three worlds it goes back to 7, the first mission of the first added world.
    // Mission 3 is still in world 0 and stays.
    const Case cases[] = {
        {"fresh install", nullptr, 0, 6, 0, 1, R"({"level_index":0,"max_worlds":6})", 0,
         R"({"level_index":0,"max_worlds":1})"},
        {"fresh install, more worlds", nullptr, 0, 8, 0, 1, R"({"level_index":0,"max_worlds":8})", 0,
         R"({"level_index":0,"max_worlds":1})"},
        {"unreadable record reads as none", "garbage", 2, 6, 0, 1, R"({"level_index":0,"max_worlds":6})", 2,
         R"({"level_index":0,"max_worlds":1})"},
        {"past the old worlds", R"({"level_index":3,"max_worlds":6})", 9, 8, 0, 1,
         R"({"level_index":0,"max_worlds":8})", 6, R"({"level_index":0,"max_worlds":1})"},
        {"exactly at the old count", R"({"level_index":3,"max_worlds":6})", 6, 8, 0, 1,
         R"({"level_index":3,"max_worlds":8})", 6, R"({"level_index":0,"max_worlds":1})"},
        {"no worlds added", R"({"level_index":3,"max_worlds":6})", 9, 6, 0, 1,
         R"({"level_index":3,"max_worlds":6})", 9, R"({"level_index":0,"max_worlds":1})"},
        {"secret missions counted before the record", nullptr, 0, 6, 15, 1,
         R"({"level_index":0,"max_worlds":6})", 0, R"({"level_index":15,"max_worlds":1})"},
        {"secret worlds added past the old one", nullptr, 0, 6, 15, 3, R"({"level_index":0,"max_worlds":6})",
         0, R"({"level_index":7,"max_worlds":3})"},
        {"secret worlds added, player within them", nullptr, 0, 6, 3, 3, R"({"level_index":0,"max_worlds":6})",
         0, R"({"level_index":3,"max_worlds":3})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The store is wiped first, since the lines below write this case's values into it.
        // Otherwise the records saved by the previous case's controller would be migrated instead.
        engine::Engine::Store().DeleteAll();
        if (c.mainRecord) engine::Engine::Store().SetString(WorldController::WORLD_DATA, c.mainRecord);
        Var::SetWorld(c.worldIndex);
        Var::SetInt(Var::secret_mission_level, c.secretMissionLevel);
        Controller(c.worlds, c.secretWorlds);
        // The key is spelled out although the record was written through WORLD_DATA. A changed
        // constant would then fail here, where in the game it would lose the players' stored
        // progress.
        EXPECT_EQ(Stored("world_data_v2"), c.expectMain);
        EXPECT_EQ(Var::GetWorld(), c.expectWorldIndex);
        EXPECT_EQ(Stored("secret_world_data"), c.expectSecret);
    }
}

TEST_F(WorldControllerTest, BuiltInLayoutHasThreeBossesAndMovesToTheNextWorld) {
    Layout("not json");  // falls back to the built-in 14 stages
    WorldController& controller = Controller();
    std::vector<int> bosses;
    for (int stage = 0; stage < 14; ++stage) {
        // Both reads come before NextStage, which changes the stage they describe. The loop covers
        // the whole world once, so its last call is the one that crosses into world 1 and sets the
        // stage back to 0.
        EXPECT_EQ(controller.GetWorldData().level_index, stage);
        if (controller.GetCurrentLevelType() == Type::Boss) bosses.push_back(stage);
        controller.NextStage();
    }
    EXPECT_EQ(bosses, (std::vector<int>{4, 8, 13}));
    EXPECT_EQ(Var::GetWorld(), 1);
    EXPECT_EQ(Stored("world_data_v2"), R"({"level_index":0,"max_worlds":6})");
}

TEST_F(WorldControllerTest, StageTypesFollowTheLayoutAndStayOnItsLastWorld) {
    // The two worlds differ in length, two stages and then three, so a wrong choice of layout
    // entry shows up in the stage at which the next world begins.
    Layout(R"({"worlds":[{"world_id":0,"structure":[0,1]},{"world_id":1,"structure":[0,2,1]}]})");
    WorldController& controller = Controller(2);
    struct Step {
        int world, stage;
        Type type;
        int lookIndex;
    };
    // The third and fourth worlds are past the layout (its last world repeats) and past the worlds
    // list (the looks wrap).
    const Step expected[] = {
        {0, 0, Type::Simple, 0}, {0, 1, Type::Boss, 0},  {1, 0, Type::Simple, 1}, {1, 1, Type::Bonus, 1},
        {1, 2, Type::Boss, 1},   {2, 0, Type::Simple, 0}, {2, 1, Type::Bonus, 0}, {2, 2, Type::Boss, 0},
        {3, 0, Type::Simple, 1},
    };
    // The stored world index keeps growing and is not wrapped itself. The layout stops at its last
    // entry, while the look takes the remainder by the two worlds: world 2 has the stages 0, 2, 1
    // of entry 1 but the look 2 % 2 = 0, and world 3 has the look 3 % 2 = 1.
    for (const Step& step : expected) {
        SCOPED_TRACE("world " + std::to_string(step.world) + " stage " + std::to_string(step.stage));
        EXPECT_EQ(Var::GetWorld(), step.world);
        EXPECT_EQ(controller.GetWorldData().level_index, step.stage);
        EXPECT_EQ(int(controller.GetCurrentLevelType()), int(step.type));
        EXPECT_EQ(controller.GetWorldIndex(), step.lookIndex);
        controller.NextStage();
    }
}

// No layout is set here, so this checks the value a default config carries. It is not the same as
// the built-in layout of 14 stages, which steps in when the delivered one cannot be used.
TEST_F(WorldControllerTest, DeliveredDefaultLayoutIsTwelveSimpleStages) {
    WorldController& controller = Controller();
    ASSERT_EQ(controller.GetWorldStructure().structure.size(), 12u);
    for (int stage = 0; stage < 12; ++stage) {
        EXPECT_EQ(int(controller.GetCurrentLevelType()), int(Type::Simple)) << stage;
        controller.NextStage();
    }
    EXPECT_EQ(Var::GetWorld(), 1);
}

TEST_F(WorldControllerTest, StageCountsAlongTheWorld) {
    Layout(R"({"worlds":[{"structure":[0,0,0,2,0,0]}]})");
    // The record has to be stored before Controller(), which loads it. Its max_worlds equals the
    // default six worlds, so the migration leaves stage 2 alone.
    engine::Engine::Store().SetString("world_data_v2", R"({"level_index":2,"max_worlds":6})");
    WorldController& controller = Controller();
    // From stage 2 the bonus at stage 3 is one step away. GetLevelIndex counts the stages of a
    // type before the current one: stages 0 and 1 are simple, so the simple count is 2 and the
    // bonus count is 0.
    EXPECT_EQ(controller.GetLevelsTillBonus(), 1);
    EXPECT_EQ(controller.GetLevelIndex(Type::Simple), 2);
    EXPECT_EQ(controller.GetLevelIndex(Type::Bonus), 0);
    controller.NextStage();
    controller.NextStage();  // stage 4: no bonus stage left
    // With no bonus ahead the result is the number of stages left in the world, 6 - 4 = 2. The
    // simple count has gone up by one only, since of the two stages passed one was the bonus.
    EXPECT_EQ(controller.GetLevelsTillBonus(), 2);
    EXPECT_EQ(controller.GetLevelIndex(Type::Simple), 3);
    EXPECT_EQ(controller.GetLevelIndex(Type::Bonus), 1);
}

// The two tracks save under separate keys, and a won stage is in the store as soon as the call
// returns. The text is compared exactly, so field names and their order are part of the check.
TEST_F(WorldControllerTest, WonStageIsStoredAsTheRecordsJson) {
    WorldController& controller = Controller();
    controller.NextStage();
    EXPECT_EQ(Stored("world_data_v2"), R"({"level_index":1,"max_worlds":6})");
    controller.NextSecretStage();
    EXPECT_EQ(Stored("secret_world_data"), R"({"level_index":1,"max_worlds":1})");
}

TEST_F(WorldControllerTest, UnplayableLayoutsFallBackToTheBuiltInWorld) {
    // One bad world rejects the whole layout: in the fourth entry world 0 is fine, but world 1 has
    // no stages. The fifth contains a number that is not accepted as a stage type, and the last
    // gives the stages as text where an array is needed.
    const char* layouts[] = {
        "not json",
        "",
        R"({"worlds":[]})",
        R"({"worlds":[{"world_id":0,"structure":[0,1]},{"world_id":1,"structure":[]}]})",
        R"({"worlds":[{"structure":[0,7]}]})",
        R"({"worlds":[{"structure":"0,1"}]})",
    };
    for (const char* layout : layouts) {
        SCOPED_TRACE(layout);
        Layout(layout);
        // The capture starts before the controller is made, so an error reported while it loads is
        // caught too. The message has to name the config field, which tells whoever delivers it
        // what to correct.
        engine::LogCapture log;
        WorldController& controller = Controller();
        EXPECT_EQ(controller.GetWorldStructure().structure, WorldStructure::BuiltIn());
        EXPECT_TRUE(log.Contains("worlds_structure", engine::LogLevel::Error)) << log.Text();
        // Each round makes its own controller, so the old one is removed before the next is
        // created.
        engine::Destroy(&controller.GetGameObject());
    }
}

TEST_F(WorldControllerTest, DesignedListOfEachStage) {
    // Two more simple stages follow the boss and the bonus, so the designed levels have to be
    // counted by simple stages and not by the stage number. Stage 4 is simple stage 2, one beyond
    // the two levels the world has.
    Layout(R"({"worlds":[{"structure":[0,0,1,2,0,0]}]})");
    WorldController& controller = Controller(2);
    controller.worlds[0]->levels = {Designed("w0_a", {"p_3_1"}), Designed("w0_b", {"p_4_1", ""})};
    controller.bosses = {Designed("boss_1", {"p_boss_1"}), Designed("boss_2", {"p_boss_2"})};
    // The boss is the remainder of the counter by the number of bosses: 3 % 2 = 1, the second
    // entry. NextStage leaves this counter alone, so the same boss is still expected after the
    // loop.
    Var::SetInt(Var::boss_index, 3);

    const std::vector<std::vector<std::string>> expected = {
        {"p_3_1"},     // simple stage 0
        {"p_4_1", ""},  // simple stage 1
        {"p_boss_2"},  // boss, in turn: boss_index 3 of two
        {"<none>"},    // bonus levels are made at random
        {"<none>"},    // simple stage 2: the world has two designed levels
        {"<none>"},
    };
    for (std::size_t stage = 0; stage < expected.size(); ++stage) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(List(controller.GetPattern(controller.GetCurrentLevelType())), expected[stage]);
        controller.NextStage();
    }
    // Past the last world simple stages have no designed list; bosses keep coming in turn.
    Var::SetWorld(2);
    // Designed lists do not wrap as the looks do. World 2 of two would look like world 0, and the
    // stage is 0 again after the loop, yet world 0's first list p_3_1 must not come back.
    EXPECT_EQ(List(controller.GetPattern(Type::Simple)), (std::vector<std::string>{"<none>"}));
    EXPECT_EQ(List(controller.GetPattern(Type::Boss)), (std::vector<std::string>{"p_boss_2"}));
    // In C++ -1 % 2 is -1, which would index in front of the list. The expected result is entry 1,
    // the index wrapped into the range.
    Var::SetInt(Var::boss_index, -1);  // a bad stored counter still picks one
    EXPECT_EQ(List(controller.GetPattern(Type::Boss)), (std::vector<std::string>{"p_boss_2"}));
}

TEST_F(WorldControllerTest, EmptyBossListIsReportedAndTheBossLevelIsRandom) {
    Layout(R"({"worlds":[{"structure":[1]}]})");
    WorldController& controller = Controller();
    // Capturing starts after loading, so the error found here comes from the request for the
    // pattern itself. A null result is a normal answer for the caller: the level then makes up its
    // middle part at random.
    engine::LogCapture log;
    EXPECT_EQ(controller.GetPattern(Type::Boss), nullptr);
    EXPECT_TRUE(log.Contains("bosses", engine::LogLevel::Error)) << log.Text();
}

TEST_F(WorldControllerTest, RemoteOverrideReplacesADesignedLevelByName) {
    struct Case {
        const char* what;
        const char* overrides;
        std::vector<std::string> expected;
    };
    // The third row splits at the commas into " p_5_2", " ", "p_8_1 " and an empty end; trimming
    // leaves two names. In the row with three entries the first has nothing left after trimming
    // and is passed over, the second gives p_6_1, and the third is not reached. When no entry is
    // usable the designed list stays.
    const Case cases[] = {
        {"none delivered", "", {"p_3_1", "p_4_1"}},
        {"does not read", "{\"overrides\":", {"p_3_1", "p_4_1"}},
        {"trimmed, blanks dropped", R"({"overrides":[{"level":"level_3","pattern":" p_5_2, ,p_8_1 ,"}]})",
         {"p_5_2", "p_8_1"}},
        {"names must match exactly", R"({"overrides":[{"level":"Level_3","pattern":"p_5_2"}]})", {"p_3_1", "p_4_1"}},
        {"a blank override is skipped for the next", R"({"overrides":[{"level":"level_3","pattern":" , ,"},
            {"level":"level_3","pattern":"p_6_1"},{"level":"level_3","pattern":"p_6_2"}]})",
         {"p_6_1"}},
        {"only blanks", R"({"overrides":[{"level":"level_3","pattern":" ,, "}]})", {"p_3_1", "p_4_1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The overrides are read while the controller loads, so the config has to be in place
        // before Controller() is called.
        Remote([&](VorlixKitGameConfig& config) { config.override_levels = c.overrides; });
        WorldController& controller = Controller();
        controller.worlds[0]->levels = {Designed("level_3", {"p_3_1", "p_4_1"})};
        EXPECT_EQ(List(controller.GetPattern(Type::Simple)), c.expected);
        engine::Destroy(&controller.GetGameObject());
    }
}

TEST_F(WorldControllerTest, OverrideThatStopsReadingKeepsThePreviousOne) {
    Remote([](VorlixKitGameConfig& c) { c.override_levels = R"({"overrides":[{"level":"boss_1","pattern":"p_9"}]})"; });
    WorldController& controller = Controller();
    controller.bosses = {Designed("boss_1", {"p_boss_1"})};
    Remote([](VorlixKitGameConfig& c) { c.override_levels = "[broken"; });
    // The first load, inside Controller(), read the good override. This second one meets broken
    // text and must keep what is already held, not clear it. The boss list was filled after the
    // first load, so names are matched when a pattern is asked for.
    controller.Load();
    EXPECT_EQ(List(controller.GetBossPattern()), (std::vector<std::string>{"p_9"}));
}

TEST_F(WorldControllerTest, SecretTrackHasItsOwnListsWorldsAndProgress) {
    Var::SetInt(Var::secret_mission_level, 8);  // secret world 1 with seven missions a world
    WorldController& controller = Controller(6, 2);
    // The flag is set after loading, so the track is chosen when the controller is asked and not
    // once at load time.
    Var::secretMissionEnabled = true;
    EXPECT_EQ(int(controller.GetCurrentLevelType()), int(Type::SecretMission));
    // Mission 8 at seven missions a world gives 8 / 7 = 1, the second secret world, whose id here
    // is 10 + 1.
    EXPECT_EQ(controller.GetWorldId(), WorldId::World_11);

    // The record started from the stored counter: mission 8 of the three lists is list 2.
    EXPECT_EQ(controller.GetSecretMissionIndex(), 2);
    EXPECT_EQ(List(controller.GetSecretPattern()), (std::vector<std::string>{"s_c_1", ""}));
    // The counter goes to 9, and 9 % 3 = 0 starts the lists over from the first, while the secret
    // world stays the same, as 9 / 7 is still 1.
    controller.NextSecretStage();
    EXPECT_EQ(List(controller.GetSecretPattern()), (std::vector<std::string>{"s_a_1", "p_checkpoint_1", "s_a_2"}));
    EXPECT_EQ(controller.GetWorldData().level_index, 0) << "the main track does not move";

    // The override names a secret list by its asset name.
    Remote([](VorlixKitGameConfig& c) {
        c.override_levels = R"({"overrides":[{"level":"mission_a","pattern":"p_5_2"}]})";
    });
    // Loading again picks up the new override and reads the progress back from the store. The
    // mission is still 9, so the current list is still mission_a, the one named in the override.
    controller.Load();
    EXPECT_EQ(List(controller.GetSecretPattern()), (std::vector<std::string>{"p_5_2"}));
}

TEST_F(WorldControllerTest, SecretListsFollowTheCheckpointSwitchAndMayBeMissing) {
    // With the switch off the lists come from another set: mission 0 gives s_c_1 here, where the
    // set with checkpoints begins with the list of s_a_1.
    Remote([](VorlixKitGameConfig& c) { c.secret_missions_with_checkpoints = 0; });
    WorldController& withoutCheckpoints = Controller();
    EXPECT_EQ(List(withoutCheckpoints.GetSecretPattern()), (std::vector<std::string>{"s_c_1", ""}));

    // The root changes before the second controller is made, so its search for the lists finds
    // none. The first controller has already been checked by then.
    engine::Resources::SetRoot(SLOWMO_TEST_DATA_DIR "/world/Data");  // no lists under it
    Remote([](VorlixKitGameConfig& c) { c.secret_missions_with_checkpoints = 1; });
    WorldController& missing = Controller();
    EXPECT_EQ(missing.GetSecretPattern(), nullptr);
    // With no lists there is no count to take a remainder by, so the index has to come out as 0
    // without dividing.
    EXPECT_EQ(missing.GetSecretMissionIndex(), 0);
}

TEST_F(WorldControllerTest, LooksFollowVariantsTheBonusWorldAndTheUnlock) {
    Layout("not json");  // 14 stages
    WorldController& controller = Controller(2);
    auto& first = *controller.worlds[0];
    // The variants share the world's stages evenly: 14 stages over two variants gives stages 0 to
    // 6 the first look and 7 to 13 the second. The world's own look, id 0, does not appear.
    first.variants = {MakeWorld(WorldId::World_5), MakeWorld(WorldId::World_6)};
    std::vector<int> looks;
    for (int stage = 0; stage < 14; ++stage) {
        looks.push_back(int(controller.GetWorldId()));
        controller.NextStage();
    }
    EXPECT_EQ(looks, (std::vector<int>{5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6}));
    // An index past the list gives null here and does not wrap, unlike the look of the current
    // world.
    EXPECT_EQ(controller.GetWorld(2), nullptr);

    Layout(R"({"worlds":[{"structure":[2,0]}]})");
    // The loop above left the player in world 1, while this controller has a single world. The
    // look wraps to 1 % 1 = 0, and the layout's only entry repeats, so the current stage is its
    // first one, a bonus.
    WorldController& bonus = Controller(1);
    // Until a bonus world is set, a bonus stage has the look of the ordinary world. The setting is
    // read on each request, so the next lines need no new load.
    EXPECT_EQ(bonus.GetWorldId(), WorldId::World_0);
    bonus.bonusWorld = MakeWorld(WorldId::world_20);
    EXPECT_EQ(bonus.GetWorldId(), WorldId::world_20);

    // The extra world joins once the stored unlock is there, and only once.
    bonus.unlockableWorld = MakeWorld(WorldId::World_21);
    EXPECT_EQ(bonus.GetWorlds().size(), 1u);
    Var::SetInt(Var::basement_bonus_unlocked, 1);
    EXPECT_EQ(bonus.GetWorlds().size(), 2u);
    // The same call is repeated because GetWorlds itself adds the extra world. Without a check for
    // an earlier addition the list would grow with each request.
    EXPECT_EQ(bonus.GetWorlds().size(), 2u);
    // The extra world goes to the end of the list, so the positions of the worlds before it, and
    // with them the stored progress, keep their meaning.
    EXPECT_EQ(bonus.GetWorld(1)->type, WorldId::World_21);
}

// Returns the names in child order. Comparing the whole list catches a piece added twice or under
// the wrong parent as well as one that is missing.
std::vector<std::string> ChildNames(const engine::Transform& parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent.ChildCount(); ++i) names.push_back(parent.GetChild(i)->GetGameObject().Name());
    return names;
}

TEST_F(WorldControllerTest, BackgroundPiecesAreInstancedWhereTheyBelong) {
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    // The controller is handed the background and the wall generator below but not the camera, so
    // this object has to be recognisable as the main camera.
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    auto& wall = engine::GameObject::Create("WallGenerator");
    auto& image = engine::GameObject::Create("Background").AddComponent<engine::Image>();

    auto& controller = engine::GameObject::Create("GameplayController").AddComponent<WorldController>();
    controller.worlds = Worlds(1);
    World& world = *controller.worlds[0];
    world.background = "Sprites/sky";
    world.bgPath = "sky";
    world.weatherPath = "rain";
    world.wallbgPath = "bricks";
    controller.background = &image;
    controller.wallGenerator = &wall.GetTransform();
    // The worlds, the paths and the two references have to be set before this first step, because
    // Start runs in it and reads them. This test skips the Controller() helper for that reason.
    engine_.Step(0.02f);  // Start dresses the scene
    EXPECT_EQ(image.sprite, "Sprites/sky");
    EXPECT_EQ(ChildNames(cameraObject.GetTransform()), (std::vector<std::string>{"sky", "rain"}));
    EXPECT_EQ(ChildNames(wall.GetTransform()), (std::vector<std::string>{"bricks"}));

    // No weather while it is switched off; a missing piece is reported at each request.
    Remote([](VorlixKitGameConfig& c) { c.weather_enabled = 0; });
    world.bgPath = "no_such_piece";
    world.wallbgPath = "";
    engine::LogCapture log;
    controller.AddBGElements(world);
    controller.AddBGElements(world);
    // The pieces from the first dressing are still there and nothing has joined them: a missing
    // piece or switched-off weather adds no child and does not remove the old one.
    EXPECT_EQ(ChildNames(cameraObject.GetTransform()), (std::vector<std::string>{"sky", "rain"}));
    EXPECT_EQ(ChildNames(wall.GetTransform()), (std::vector<std::string>{"bricks"}));
    // Two calls give two errors, so a failed piece is looked up and reported again on the next
    // request and is not remembered as missing.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << log.Text();
    EXPECT_TRUE(log.Contains("Not found! no_such_piece")) << log.Text();
}

TEST_F(WorldControllerTest, TheNewWorldBannerShowsTheCurrentWorldsIcon) {
    WorldController::ResetStatics();
    // After the reset the static hook is set even though no controller exists, so the banner can
    // call it at that time and gets an empty icon.
    ASSERT_TRUE(UINewWorld::currentWorldIcon);
    EXPECT_EQ(UINewWorld::currentWorldIcon(), "") << "no controller";
    WorldController& controller = Controller(2);
    controller.worlds[0]->icon = "Sprites/UI/World0";
    controller.worlds[1]->icon = "Sprites/UI/World1";
    EXPECT_EQ(UINewWorld::currentWorldIcon(), "Sprites/UI/World0");
    Var::SetWorld(1);
    // The hook looks up the current world on each call, so a change of world shows without setting
    // the hook again.
    EXPECT_EQ(UINewWorld::currentWorldIcon(), "Sprites/UI/World1");
    Var::SetWorld(0);
}

TEST_F(WorldControllerTest, WorldPagesNameTheirLevelsAndRefuseToBeTheirOwnVariant) {
    auto world = engine::Resources::Load<World>("Data/Worlds/WithVariant");
    ASSERT_TRUE(world);
    EXPECT_EQ(world->type, WorldId::world_20);
    // The null entry still counts. Keeping its place means the levels after it would not move to
    // an earlier simple stage.
    ASSERT_EQ(world->levels.size(), 2u);
    EXPECT_EQ(world->levels[0].name, "mission_a");
    EXPECT_FALSE(world->levels[1]) << "a null entry is no designed level";
    EXPECT_EQ(world->GetVariant(0).type, WorldId::world_100);
    EXPECT_EQ(world->GetRandomVariant().type, WorldId::world_100);

    engine::LogCapture log;
    // A world listed as its own variant is refused while loading: the result is null and the error
    // is logged, so the loop cannot reach the code that picks a look.
    EXPECT_EQ(engine::Resources::Load<World>("Data/Worlds/Looped"), nullptr);
    EXPECT_TRUE(log.Contains("names itself", engine::LogLevel::Error)) << log.Text();
}

}  // namespace
