// The level handlers in the shipped game scene, from a fresh save: progress on a win, a loss and a
// skip on the main track; the adaptive difficulty with the loss count and its clamps; the secret
// missions' own track, records and reports; and the secret skip paying its rewards once.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/UIComponents.h"
#include "foundation/Config.h"
#include "foundation/Debugger.h"
#include "foundation/Tracker.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/VorlixKit.h"
#include "game/Game.h"
#include "support/GameBoot.h"
#include "support/RemoteEdit.h"
#include "game/Gameplay.h"
#include "game/LevelHandler.h"
#include "game/SecretLevelHandler.h"
#include "level/world/WorldController.h"
#include "screens/UIController.h"
#include "game/UIGameover.h"
#include "screens/UIHeader.h"

namespace {

namespace fs = std::filesystem;
using State = Gameplay::State;
using WorldData = WorldController::WorldData;

// One engine step in these tests is 1/60 s, so a delay can only be checked to the nearest frame:
// 0.15 s falls at about nine steps.
constexpr float kFrame = 1.0f / 60;

class LevelHandlerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }

    // The secret-mission flag lives in Var rather than in the fixture, so it is cleared before a
    // scene is loaded; a test that wants a mission turns it on itself.
    void SetUp() override {
        testsupport::StartGame();
        Var::ToggleSecretMission(false);
    }
    // Some tests end with a mission still running, for instance after a lost one, so the flag is
    // cleared here too, before the SDK is shut down.
    void TearDown() override {
        Var::ToggleSecretMission(false);
        engine::Sdk::Shutdown();
    }

    // The game scene, run until Ready.
    void LoadReady() {
        // The pointer to the controller is fetched again after every load, because a reload
        // replaces the scene it belongs to. ASSERT macros need a void function, so the result is
        // passed on through gameplay_ instead of being returned.
        engine::SceneManager::LoadScene("Gameplay");
        Step(13);
        gameplay_ = Gameplay::Instance();
        ASSERT_NE(gameplay_, nullptr);
        ASSERT_EQ(gameplay_->GetState(), State::Ready);
        ASSERT_NE(UIController::Instance(), nullptr);
    }
    // Ready, then the first tap starts the run.
    void LoadRunning() {
        // Press and release each get a frame of their own, so the engine steps once with the
        // finger down and once after it has lifted. The state must be Moving after these two
        // frames.
        LoadReady();
        engine::Input::FingerDown(0, {540, 1200});
        Step();
        engine::Input::FingerUp(0, {540, 1200});
        Step();
        ASSERT_EQ(gameplay_->GetState(), State::Moving);
    }
    template <class Edit> static void Remote(Edit edit) { testsupport::EditRemote(edit); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame. 0.2 s comes to 12 steps; plain truncation could give
    // 11 when the float quotient lands just under 12.
    void StepSeconds(float seconds) { Step(int(seconds / kFrame + 0.5f)); }

    // This and Hud() dereference gameplay_, so they can be used only after LoadReady() or
    // LoadRunning() has succeeded.
    LevelHandler& Handler() { return *gameplay_->Handler(); }
    UIGameplay& Hud() { return *gameplay_->uiGameplay.Get(); }
    // A panel the controller does not return counts as hidden, so a false result does not prove
    // that the panel exists.
    static bool Shown(UI id) {
        UIPanel* panel = UIController::Instance()->GetPanel<UIPanel>(id);
        return panel && panel->GetGameObject().ActiveSelf();
    }
    // The analytics events of `kind` and `name`, oldest first.
    static std::vector<engine::AnalyticsEvent> Events(const std::string& kind, const std::string& name = "") {
        // The matches are copied out, so a caller can index them and look up params without
        // touching the SDK's own list. An empty name accepts every event of the kind.
        std::vector<engine::AnalyticsEvent> found;
        for (const auto& e : engine::Sdk::Instance().Analytics().Events())
            if (e.kind == kind && (name.empty() || e.name == name)) found.push_back(e);
        return found;
    }
    static WorldData Progress(std::string_view key) { return Var::LoadData<WorldData>(key); }
    // Three results are told apart: -1 when no record can be loaded, 0 for a record that has been
    // cleared, and a positive seed for a level in progress.
    static int StoredSeed(std::string_view key) {
        const auto record = Var::LoadData<Level::LevelData>(key);
        return record ? record->seed : -1;
    }

    // As a member the engine is built before SetUp() and destroyed after TearDown(), so it exists
    // during both the game's start and the SDK's shutdown.
    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR, true}};
    Gameplay* gameplay_ = nullptr;
};

TEST_F(LevelHandlerTest, WinningTheFirstLevelAdvancesProgressThenShowsTheEndAfterTheDelay) {
    // The capture starts before the load, so the error count at the end covers loading and
    // starting the level as well as the win.
    engine::LogCapture log;
    LoadRunning();
    ASSERT_EQ(dynamic_cast<SecretLevelHandler*>(&Handler()), nullptr);
    EXPECT_TRUE(Handler().LevelStarted());
    ASSERT_EQ(Events("level_started").size(), 1u);
    EXPECT_EQ(Events("level_started")[0].params["level"], 1) << "the shown level number";
    ASSERT_GT(StoredSeed(Level::LEVEL_DATA), 0) << "the level in progress is stored";
    // A nonzero loss count makes the reset visible. The adaptive value is read just before the win
    // so that only the win's own +0.01 is measured.
    Var::SetInt(Var::consecutive_losses, 3);
    const float before = Var::adaptive_difficulty_increaser();

    // No frame is stepped between the finish and the checks down to the completion event, so
    // progress, the cleared record, the loss count and the report must all be settled inside this
    // call; only the end screen is delayed.
    gameplay_->OnFinishReached(true);
    EXPECT_EQ(Var::GetLevel(), 1);
    EXPECT_EQ(Progress(WorldController::WORLD_DATA).level_index, 1) << "the next stage";
    EXPECT_EQ(StoredSeed(Level::LEVEL_DATA), 0) << "the won level's record is cleared";
    EXPECT_EQ(Var::GetInt(Var::boss_index), 0) << "not a boss level";
    EXPECT_EQ(Hud().checkpointsDone, INT_MAX) << "every stage shows as done";
    EXPECT_EQ(Var::GetInt(Var::consecutive_losses), 0);
    EXPECT_FLOAT_EQ(Var::adaptive_difficulty_increaser(), before + 0.01f);
    ASSERT_EQ(Events("level_completed").size(), 1u);
    // Both events carry 1 for different reasons: the start reports stored level 0 plus one, while
    // the win reports the stored level after it moved from 0 to 1.
    EXPECT_EQ(Events("level_completed")[0].params["level"], 1) << "the stored level, already advanced";

    // Five frames are about 0.083 s, short of the delay; the 12 that follow bring the total to 17,
    // about 0.283 s, well past it.
    Step(5);
    EXPECT_FALSE(Hud().gameOver) << "the end waits 0.15 s";
    StepSeconds(0.2f);
    EXPECT_TRUE(Hud().gameOver);
    // Stored level 1 equals rate_us_level 1: the rate prompt comes first when the SDK allows it.
    EXPECT_TRUE(Shown(UI::AndroidRateUs) != Shown(UI::LevelComplete));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(LevelHandlerTest, ProgressCountsBossesAndShopCooldownsByTheNewLevel) {
    struct Case {
        const char* name;
        const char* structure;  // every stage of the world is of one type
        int level;              // stored before the win
        int visitCooldown;
        int bossIndex, shopCooldownChange, skinLevelCooldownChange;
    };
    // Level 3 becomes 4 and leaves the shop cooldown alone, while 4 becomes 5 and lowers it, so
    // the two rows sit on either side of the shop's first level. The last row differs from the
    // first in its stage type and in having no visits left, and there the skin shop's level
    // cooldown drops instead.
    const std::vector<Case> cases{
        {"simple, shops not yet due", R"({"worlds":[{"structure":[0,0,0]}]})", 3, 1, 0, 0, 0},
        {"boss", R"({"worlds":[{"structure":[1,1,1]}]})", 3, 1, 1, 0, 0},
        {"the new level reaches first_shop_appear_level", R"({"worlds":[{"structure":[0,0,0]}]})", 4, 1, 0, -1, 0},
        {"skin shop visits used up", R"({"worlds":[{"structure":[2,2,2]}]})", 3, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world structure and the counters have to be in place before LoadReady(), since the
        // scene is loaded from them.
        Remote([&c](VorlixKitGameConfig& r) { r.worlds_structure = c.structure; });
        Var::SetLevel(c.level);
        Var::SetInt(Var::boss_index, 0);
        // Both cooldowns start at 5, away from zero, so a decrease shows as 4 and an untouched
        // counter as 5.
        Var::SetInt(Var::shop_cooldown, 5);
        Var::SetInt(Var::skin_shop_visit_cooldown, c.visitCooldown);
        Var::SetInt(Var::skin_shop_level_cooldown, 5);
        LoadReady();
        // Progress is advanced directly from Ready, without a run or a finish, so just the
        // counting rules are exercised.
        gameplay_->SetNext();
        EXPECT_EQ(Var::GetLevel(), c.level + 1);
        EXPECT_EQ(Var::GetInt(Var::boss_index), c.bossIndex);
        EXPECT_EQ(Var::GetInt(Var::shop_cooldown), 5 + c.shopCooldownChange);
        EXPECT_EQ(Var::GetInt(Var::skin_shop_level_cooldown), 5 + c.skinLevelCooldownChange);
        Var::SetLevel(0);
        Var::SetInt(Var::boss_index, 0);
    }
}

TEST_F(LevelHandlerTest, ALossReportsLowersTheValueAndShowsGameOverAfterTheDelay) {
    LoadRunning();
    // Stage and seed are noted before the loss, because the loss must leave both as they were for
    // the retry to play the same level.
    const int stage = Progress(WorldController::WORLD_DATA).level_index;
    const int seed = StoredSeed(Level::LEVEL_DATA);

    gameplay_->OnLose();
    ASSERT_EQ(Events("level_failed").size(), 1u);
    EXPECT_EQ(Events("level_failed")[0].params["level"], 1);
    EXPECT_FLOAT_EQ(Var::adaptive_difficulty_increaser(), -0.02f) << "the first loss since a win";
    EXPECT_EQ(Var::GetInt(Var::consecutive_losses), 1);
    EXPECT_EQ(Var::GetLevel(), 0) << "no progress";
    EXPECT_EQ(Progress(WorldController::WORLD_DATA).level_index, stage);
    EXPECT_EQ(StoredSeed(Level::LEVEL_DATA), seed) << "the level is kept for the retry";

    // Three frames are 0.05 s, so the panel must still be hidden; after 12 more, 0.25 s have
    // passed and it must be up.
    Step(3);
    EXPECT_FALSE(Shown(UI::GameOver));
    StepSeconds(0.2f);
    EXPECT_TRUE(Shown(UI::GameOver));
    EXPECT_TRUE(Hud().gameOver);
}

TEST_F(LevelHandlerTest, TheAdaptiveValueFollowsWinsAndLossesWithinItsClamps) {
    // The handler is called directly and no frame is stepped in this test, so the scene is not
    // reloaded and the reference stays valid throughout. The local struct named Step also hides
    // the fixture's Step().
    LoadReady();
    LevelHandler& handler = Handler();
    struct Step {
        bool win;
        float value;
        int losses;
    };
    // Win, loss, loss, win from 0: +0.01, then -0.02 for the first loss, -0.01 for the next.
    const std::vector<Step> sequence{{true, 0.01f, 0}, {false, -0.01f, 1}, {false, -0.02f, 2}, {true, -0.01f, 0}};
    for (const Step& s : sequence) {
        if (s.win) handler.LevelCompleted(0);
        else handler.ShowLevelFailed(0);
        EXPECT_FLOAT_EQ(Var::adaptive_difficulty_increaser(), s.value) << (s.win ? "win" : "loss");
        EXPECT_EQ(Var::GetInt(Var::consecutive_losses), s.losses);
    }

    struct Clamp {
        const char* name;
        int level;
        std::function<void(VorlixKitGameConfig&)> remote;
        int wins, losses;
        float value;
    };
    // With a maximum of 0.015, three wins give 0.01, then 0.02 cut to 0.015, then 0.015 again.
    // With a minimum of -0.025, three losses give -0.02, then -0.03 raised to -0.025, and it stays
    // there. At stored level 149 two losses would reach -0.03, but the level's own minimum holds
    // the value at 0.
    const std::vector<Clamp> clamps{
        {"step max", 0, [](VorlixKitGameConfig& r) { r.adaptive_difficulty_step_max = 0.015f; }, 3, 0, 0.015f},
        {"step min", 0, [](VorlixKitGameConfig& r) { r.adaptive_difficulty_step_min = -0.025f; }, 0, 3, -0.025f},
        {"the per-level minimum of a late level", 149, [](VorlixKitGameConfig&) {}, 0, 2, 0.0f},
    };
    for (const Clamp& c : clamps) {
        SCOPED_TRACE(c.name);
        // Each row edits at most one setting, so the defaults are restored first; otherwise the
        // first row's maximum would still apply in the next ones. The row's edit must come after
        // this reset.
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        Remote(c.remote);
        Var::SetLevel(c.level);
        // Value and loss count both go back to zero, so the first loss of a row is again worth the
        // larger step of -0.02.
        Var::adaptive_difficulty_increaser(0);
        Var::SetInt(Var::consecutive_losses, 0);
        for (int i = 0; i < c.wins; ++i) handler.LevelCompleted(0);
        for (int i = 0; i < c.losses; ++i) handler.ShowLevelFailed(0);
        EXPECT_FLOAT_EQ(Var::adaptive_difficulty_increaser(), c.value);
    }
}

TEST_F(LevelHandlerTest, SkippingAMainLevelAdvancesReportsAndRestartsWithoutTheScreen) {
    LoadRunning();
    gameplay_->OnLose();
    StepSeconds(0.2f);
    ASSERT_TRUE(Shown(UI::GameOver));
    // Counting begins after the level is already loaded and lost, so the one load expected below
    // can only be the skip's restart.
    int loads = 0;
    engine::Subscription loaded =
        engine::SceneManager::ActiveSceneChanged().Subscribe([&loads](const std::string&, engine::Scene&) { ++loads; });

    // The event is raised directly instead of tapping the button, which leaves the advert out of
    // this test.
    UIGameover::OnSkipSelected.Invoke();
    EXPECT_EQ(Var::GetLevel(), 1);
    EXPECT_EQ(Progress(WorldController::WORLD_DATA).level_index, 1);
    EXPECT_EQ(StoredSeed(Level::LEVEL_DATA), 0);
    ASSERT_EQ(Events("level_completed").size(), 1u);
    EXPECT_EQ(Events("level_completed")[0].params["level"], 1) << "reported as the won level";
    EXPECT_EQ(Events("level_completed")[0].params["score"], 0);

    bool completeShown = false;
    // The wait is capped at 240 frames, four seconds, and stops at the reload. The screen is
    // checked after every frame, since a look at the end alone would miss one that appeared
    // briefly.
    for (int i = 0; i < 240 && loads == 0; ++i) {
        Step();
        completeShown = completeShown || Shown(UI::LevelComplete);
    }
    EXPECT_FALSE(completeShown);
    EXPECT_EQ(loads, 1) << "the scene reloads";
}

TEST_F(LevelHandlerTest, ASecretMissionKeepsItsOwnTrackAndRecords) {
    // Main level, mission level and loss count all start at nonzero values, so a write to the
    // wrong track or a stray reset would show. The flag is set before the load, as the scene must
    // come up with the secret handler.
    Var::SetLevel(7);
    Var::SetInt(Var::secret_mission_level, 2);
    Var::SetInt(Var::consecutive_losses, 2);
    Var::ToggleSecretMission(true);
    LoadRunning();
    ASSERT_NE(dynamic_cast<SecretLevelHandler*>(&Handler()), nullptr);
    EXPECT_FALSE(Handler().LevelStarted()) << "only a main-track run counts as started";
    EXPECT_TRUE(Hud().inGameplay);
    EXPECT_EQ(Events("event", "secret_mission_level_started").size(), 1u);
    EXPECT_TRUE(Events("level_started").empty());
    ASSERT_GT(StoredSeed(Level::SECRET_LEVEL_DATA), 0);
    // Both tracks' progress is saved before the win, so the checks can tell the stage that moves
    // from the one that must not.
    const WorldData main = Progress(WorldController::WORLD_DATA);
    const int secretStage = Progress(WorldController::SECRET_WORLD_DATA).level_index;

    gameplay_->OnFinishReached(true);
    EXPECT_EQ(Var::GetInt(Var::secret_mission_level), 3);
    EXPECT_EQ(Progress(WorldController::SECRET_WORLD_DATA).level_index, secretStage + 1);
    EXPECT_EQ(Progress(WorldController::WORLD_DATA).level_index, main.level_index) << "the main track stays";
    EXPECT_EQ(Var::GetLevel(), 7);
    EXPECT_FALSE(Var::IsSecretMission()) << "the mission ends";
    EXPECT_EQ(StoredSeed(Level::SECRET_LEVEL_DATA), 0);
    EXPECT_EQ(Hud().checkpointsDone, INT_MAX);
    EXPECT_EQ(Var::GetInt(Var::consecutive_losses), 2) << "the loss count is the main track's";
    // Unlike the loss count, the adaptive value is shared by both tracks: a mission won moves it
    // from 0 to 0.01.
    EXPECT_FLOAT_EQ(Var::adaptive_difficulty_increaser(), 0.01f);
    EXPECT_TRUE(Events("level_completed").empty());

    StepSeconds(0.2f);
    EXPECT_TRUE(Hud().gameOver);
    EXPECT_TRUE(Shown(UI::SecretLevelComplete));
    EXPECT_FALSE(Shown(UI::AndroidRateUs)) << "no rate prompt after a secret mission";
    EXPECT_FALSE(Shown(UI::LevelComplete));
    EXPECT_EQ(Events("event", "secret_mission_level_completed").size(), 1u);
}

TEST_F(LevelHandlerTest, LosingASecretMissionAfterTwoLossesLowersByTheFurtherStepOnly) {
    // With two losses on the main track this loss is not the first, so the value falls by 0.01
    // instead of 0.02. The mission reads that count but must not raise it.
    Var::SetInt(Var::consecutive_losses, 2);
    Var::ToggleSecretMission(true);
    LoadRunning();
    const int missionLevel = Var::GetInt(Var::secret_mission_level);

    gameplay_->OnLose();
    EXPECT_FLOAT_EQ(Var::adaptive_difficulty_increaser(), -0.01f);
    EXPECT_EQ(Var::GetInt(Var::consecutive_losses), 2);
    EXPECT_EQ(Var::GetInt(Var::secret_mission_level), missionLevel);
    EXPECT_TRUE(Var::IsSecretMission()) << "a lost mission goes on";
    EXPECT_EQ(Events("event", "secret_mission_level_failed").size(), 1u);
    EXPECT_TRUE(Events("level_failed").empty());
    StepSeconds(0.2f);
    EXPECT_TRUE(Shown(UI::GameOver));
}

// A skip pays the finished mission's rewards exactly once: a repeated skip event and the screens
// shown afterwards add nothing, and the amount is the one of the mission skipped, not the next.
TEST_F(LevelHandlerTest, ASecretSkipPaysItsRewardsOnceThenEndsTheMissionAsAWin) {
    struct Case {
        const char* name;
        bool base;
        int dice;
    };
    for (const Case& c : std::vector<Case>{{"with the base", true, 5}, {"no base in the scene", false, 0}}) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        // Mission level 2 must pay the second entry, 5, which takes the dice from 1 to 6. Reading
        // the list after the level has moved on to 3 would pay 8.
        Remote([](VorlixKitGameConfig& r) { r.secret_mission_dice_reward_order = "3,5,8"; });
        Var::SetInt(Var::secret_mission_level, 2);
        Var::SetDice(1);
        Var::SetPuzzles(4);
        Var::ToggleSecretMission(true);
        // A load brings the base back, so the case without one can remove it only after this call,
        // and must do so before the skip tries to pay.
        LoadRunning();
        // The game scene holds the base; the case without one takes it out.
        if (!c.base && Base::Instance()) engine::DestroyImmediate(&Base::Instance()->GetGameObject());
        // The mission is lost through the hostage because this way the hostage header is up, and
        // the skip has to take it down. Game over is expected within 96 frames here, later than
        // after a plain loss.
        gameplay_->HostageKilled(nullptr);
        StepSeconds(1.6f);
        ASSERT_TRUE(Shown(UI::GameOver));
        UIHeader& hostage = *UIController::Instance()->GetHeader(Headers::Hostage);
        ASSERT_TRUE(hostage.GetGameObject().ActiveSelf());

        // Both events arrive with no frame between them, so the second one hits a mission that is
        // already finished but whose win screen has not yet appeared.
        UIGameover::OnSkipSelected.Invoke();
        UIGameover::OnSkipSelected.Invoke();  // a second skip event
        EXPECT_EQ(Var::GetDice(), 1 + c.dice);
        EXPECT_EQ(Var::GetPuzzles(), 4) << "no room bonus for pieces yet";
        // A cast to a reference throws when the type is wrong, so a handler of the main track
        // would fail the test here.
        auto& handler = dynamic_cast<SecretLevelHandler&>(Handler());
        EXPECT_EQ(handler.SkipDicePaid(), c.dice);
        EXPECT_EQ(Var::GetInt(Var::secret_mission_level), 3) << "finished once";
        EXPECT_FALSE(Var::IsSecretMission());
        EXPECT_FALSE(hostage.GetGameObject().ActiveSelf());
        // The comparison works both ways: the error must be logged when the base is gone and must
        // be absent when it is there.
        EXPECT_EQ(log.Contains("reward cannot be read", engine::LogLevel::Error), !c.base) << log.Text();

        StepSeconds(0.2f);
        EXPECT_TRUE(Shown(UI::SecretLevelComplete)) << "the win's flow after 0.15 s";
        // The completion is shown a second time by hand, after the flow has already done so, to
        // prove that neither pass adds dice or puzzles.
        Handler().ShowLevelComplete();
        StepSeconds(0.5f);
        EXPECT_EQ(Var::GetDice(), 1 + c.dice) << "no screen pays again";
        EXPECT_EQ(Var::GetPuzzles(), 4);
    }
}

}  // namespace
