// The game controller in the shipped game scene, from a fresh save: the ready countdown, touch
// routing, the back action, the ends of a level with their time scales, freezes and unscaled
// delays, the first end deciding the level, the promo order and the advert and music services.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Base.h"
#include "combat/enemies/Enemy.h"
#include "combat/spots/Hostage.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/Engine.h"
#include "engine/data/KeyValueStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"
#include "engine/ui/UIComponents.h"
#include "foundation/AudioManager.h"
#include "foundation/GameResources.h"
#include "foundation/Config.h"
#include "foundation/Debugger.h"
#include "foundation/Tracker.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "game/Game.h"
#include "support/GameBoot.h"
#include "support/RemoteEdit.h"
#include "game/Gameplay.h"
#include "foundation/TimeScaleController.h"
#include "game/LevelHandler.h"
#include "level/hero/Player.h"
#include "level/modifiers/CheckPointMod.h"
#include "level/path/PathModifier.h"
#include "level/path/PathSegment.h"
#include "meta/missions/Contracts.h"
#include "screens/IPromo.h"
#include "screens/UIController.h"
#include "screens/UIHeader.h"

namespace {

namespace fs = std::filesystem;
using State = Gameplay::State;

constexpr float kFrame = 1.0f / 60;

// Counts the taps and holds the hero hands to the modifiers of his segment.
class RecordingMod : public PathModifier {
public:
    int actions = 0, holds = 0;
    void Evaluate(float) override {}
    void OnAction(float) override { ++actions; }
    void OnTouchHold(float) override { ++holds; }
};

// A promo whose willingness is fixed when it is made. Opens and skips are counted apart, so a test
// can tell a promo that was opened, one that was passed over and one that was left alone with both
// counts at 0.
class FakePromo : public IPromo {
public:
    explicit FakePromo(bool canShow) : canShow_(canShow) {}
    bool CanShow() override { return canShow_; }
    void Open() override { ++opened; }
    void OnSkip() override { ++skipped; }
    int opened = 0, skipped = 0;

private:
    bool canShow_;
};

// Fixture for tests that may load the scene several times. `engine_` is built before SetUp runs
// and destroyed after TearDown, so the SDK is started and shut down while the engine exists. Load
// and LoadReady bring the scene to a known state, and the Step helpers and Tap then drive it frame
// by frame.
class GameplayTest : public testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }

    void SetUp() override {
        testsupport::StartGame();
    }
    void TearDown() override { engine::Sdk::Shutdown(); }

    // Loads the game scene; `beforeStart` runs after the scene is built, before its first frame.
    void Load(const std::function<void()>& beforeStart = {}) {
        engine::SceneManager::LoadScene("Gameplay");
        if (beforeStart) beforeStart();
        Step();
        // Looked up again after each load, because a pointer from the previous scene must not be
        // used. A failed ASSERT here returns from Load only, not from the test that called it.
        gameplay_ = Gameplay::Instance();
        ASSERT_NE(gameplay_, nullptr);
        ASSERT_NE(gameplay_->GetPlayer(), nullptr);
    }
    void LoadReady() {
        Load();
        // Twelve frames are 0.2 s, twice the delay, so the exact frame in which the countdown ends
        // does not matter.
        Step(12);  // the 0.1 s ready delay
        ASSERT_EQ(gameplay_->GetState(), State::Ready);
    }
    template <class Edit> static void Remote(Edit edit) { testsupport::EditRemote(edit); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
    }
    // Rounds to the nearest frame, since the float division can land just under a whole number:
    // 0.1 s must give 6 frames, not 5. The seconds are frame time, so a slowed time scale does not
    // stretch them.
    void StepSeconds(float seconds) { Step(int(seconds / kFrame + 0.5f)); }
    // Press and release each get a frame of their own, so the game sees the finger down before it
    // sees it lifted. A tap therefore takes two frames, which counts when a test adds up time.
    void Tap(engine::Vector2 at = {540, 1200}, int finger = 0) {
        engine::Input::FingerDown(finger, at);
        Step();
        engine::Input::FingerUp(finger, at);
        Step();
    }
    // A panel that is not registered counts as not shown, so a false answer alone does not prove
    // that the panel exists.
    bool Shown(UI id) const {
        UIPanel* panel = UIController::Instance()->GetPanel<UIPanel>(id);
        return panel && panel->GetGameObject().ActiveSelf();
    }
    // Counts over the whole analytics log, so callers that run several cases take a count
    // beforehand and compare the difference.
    int ScreenCount(const std::string& name) const {
        int n = 0;
        for (const auto& e : engine::Sdk::Instance().Analytics().Events()) n += e.kind == "screen" && e.name == name;
        return n;
    }
    static TimeScaleController& TimeScale() { return *TimeScaleController::Instance(); }

    // Puts a recorder on the hero's current segment (before the run starts it has cached none).
    RecordingMod& Record() {
        PathSegment* segment = gameplay_->GetPlayer()->GetCurrentSegment();
        EXPECT_NE(segment, nullptr);
        return segment->GetGameObject().AddComponent<RecordingMod>();
    }

    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR, true}};
    Gameplay* gameplay_ = nullptr;
};

TEST_F(GameplayTest, SetUpPlacesTheHeroAndCountsDownToReady) {
    engine::LogCapture log;
    Load();
    EXPECT_EQ(gameplay_->GetState(), State::None);
    EXPECT_NE(gameplay_->Handler(), nullptr);
    EXPECT_GT(gameplay_->GetPlayer()->SegmentCount(), 0) << "the hero is on the level's path";

    Tap();  // during the ready delay: nothing
    EXPECT_EQ(gameplay_->GetState(), State::None);
    // Load took one frame and the tap two, so the state was still None at 0.05 s. These ten bring
    // the total to 13 frames, about 0.22 s. Ending in Ready and not Moving also shows that the
    // early tap was not kept for later.
    Step(10);
    EXPECT_EQ(gameplay_->GetState(), State::Ready) << "0.1 s after set-up";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
    Veltro::AudioManager* audio = Veltro::AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    StepSeconds(0.5f);
    EXPECT_EQ(audio->music->clip, audio->main) << "the music of simple levels, after its fade";
    EXPECT_TRUE(audio->music->IsPlaying());
}

TEST_F(GameplayTest, TheLevelKindChoosesTheHandlerTheMusicAndTheStageCount) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        Level::Type type;
        // A pointer to member, because the audio manager is fetched again in each case.
        // `audio->*c.clip` then reads the expected clip from that instance.
        std::shared_ptr<engine::AudioClip> Veltro::AudioManager::*clip;
        int stagesLess;  // the HUD's stage count below the level's active checkpoints
        bool secretStartEvent;
    };
    const std::vector<Case> cases{
        {"simple", [] {}, Level::Type::Simple, &Veltro::AudioManager::main, 0, false},
        {"bonus",
         [this] { Remote([](VorlixKitGameConfig& r) { r.worlds_structure = R"({"worlds":[{"structure":[2,0]}]})"; }); },
         Level::Type::Bonus, &Veltro::AudioManager::bonus, 1, false},
        {"secret mission", [] { Var::ToggleSecretMission(true); }, Level::Type::SecretMission,
         &Veltro::AudioManager::secret, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the load: the level's kind is settled while the scene is set up, so a
        // later change would not affect this case.
        c.arrange();
        LoadReady();
        Level* level = gameplay_->level.Get();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->GetLevelType(), c.type);
        EXPECT_EQ(dynamic_cast<SecretLevelHandler*>(gameplay_->Handler()) != nullptr, c.secretStartEvent);
        Veltro::AudioManager* audio = Veltro::AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
        StepSeconds(0.6f);  // the old music fades while the delay runs
        EXPECT_EQ(audio->music->clip, audio->*c.clip);
        const int checkpoints = int(level->GetGameObject().GetComponentsInChildren<CheckPointMod>().size());
        EXPECT_EQ(gameplay_->uiGameplay->totalCheckpoints, checkpoints - c.stagesLess);
        Tap();
        // No count is taken beforehand, so this covers whatever the log holds. It works because
        // the one case that expects the event comes last.
        int secretStarts = 0;
        for (const auto& e : engine::Sdk::Instance().Analytics().Events()) secretStarts += e.name == "secret_mission_started";
        EXPECT_EQ(secretStarts > 0, c.secretStartEvent);
        // Both arrangements are undone whichever case ran, so the next one starts from the default
        // world structure and outside a secret mission.
        Var::ToggleSecretMission(false);
        Remote([](VorlixKitGameConfig& r) { r.worlds_structure = VorlixKitGameConfig{}.worlds_structure; });
    }
}

TEST_F(GameplayTest, ATapStartsTheRunOnlyInsideTheScreenAndAwayFromTheInterface) {
    // The edge cases use exactly 0 and the full width or height, which fixes the bounds as
    // exclusive: a tap on the border itself is refused. Heights count upwards, with 0 at the
    // bottom.
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    struct Case {
        const char* name;
        engine::Vector2 at;
        std::function<void()> arrange;
        bool starts;
    };
    const std::vector<Case> cases{
        {"inside", {540, 1200}, {}, true},
        {"left edge", {0, 1200}, {}, false},
        {"right edge", {w, 1200}, {}, false},
        {"bottom edge", {540, 0}, {}, false},
        {"top edge", {540, h}, {}, false},
        {"over the settings button", {900, 1710}, {}, false},
        {"while paused", {540, 1200}, [] { TimeScale().TogglePause(); }, false},
        {"while the base view is open", {540, 1200},
         [] { engine::GameObject::Create("Base").AddComponent<Base>().on = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadReady();
        // Runs once the game is Ready, so the only thing left that can refuse the tap is the
        // condition arranged here.
        if (c.arrange) c.arrange();
        Tap(c.at);
        EXPECT_EQ(gameplay_->GetState(), c.starts ? State::Moving : State::Ready);
        EXPECT_EQ(gameplay_->GetPlayer()->IsRunStarted(), c.starts);
        // Lifts the pause before the next case loads, so that case is not refused for this one's
        // reason.
        if (TimeScale().IsPaused()) TimeScale().TogglePause();
    }
}

TEST_F(GameplayTest, TheFirstTapStartsTheRunAndIsNotAlsoAnAction) {
    LoadReady();
    RecordingMod& mod = Record();
    engine::Input::FingerDown(0, {540, 1200});
    Step(5);  // held: the starting finger's holds reach the hero once he runs
    engine::Input::FingerUp(0, {540, 1200});
    Step();
    EXPECT_EQ(gameplay_->GetState(), State::Moving);
    EXPECT_EQ(mod.actions, 0) << "the starting tap is not an action";
    EXPECT_EQ(mod.holds, 5) << "its holds are, from the frame the run starts";

    // The counters carry on from the first touch: three held frames take the holds from 5 to 8,
    // while the press adds a single action however long it lasts.
    engine::Input::FingerDown(0, {540, 1200});
    Step(3);
    engine::Input::FingerUp(0, {540, 1200});
    Step();
    EXPECT_EQ(mod.actions, 1) << "later taps go to the hero";
    EXPECT_EQ(mod.holds, 8) << "and so do their holds, every frame";

    TimeScale().TogglePause();
    Tap();
    EXPECT_EQ(mod.actions, 1) << "no taps while paused";
}

// One scene is walked through None, Ready and Moving, so the steps depend on their order. The quit
// dialog is closed again before the tap that starts the run.
TEST_F(GameplayTest, TheBackActionByState) {
    Load();
    gameplay_->OnBack();
    EXPECT_FALSE(Shown(UI::Back)) << "None: nothing";

    Step(12);
    gameplay_->OnBack();
    EXPECT_TRUE(Shown(UI::Back)) << "Ready: the quit dialog";
    UIController::Instance()->Hide(UI::Back);

    Tap();
    gameplay_->OnBack();
    EXPECT_TRUE(TimeScale().IsPaused()) << "Moving: the pause";
    EXPECT_TRUE(Shown(UI::Pause));
    // A back action that merely toggled the pause would resume the game here, so the pause has to
    // survive the second call.
    gameplay_->OnBack();
    EXPECT_TRUE(TimeScale().IsPaused()) << "already paused: the pause screen handles its own back";
}

TEST_F(GameplayTest, TheHeroAndTheCameraAreSteppedUnlessUpdatingIsStopped) {
    LoadReady();
    Tap();
    engine::Transform& hero = gameplay_->GetPlayer()->GetTransform();
    engine::Transform& rig = gameplay_->cameraController->GetTransform();
    // Gets the hero under way first. Without this, standing still afterwards would not prove that
    // the flag did it.
    Step(10);

    gameplay_->stopUpdating = true;
    // Positions are compared exactly, because a skipped step must leave them untouched and not
    // just nearly so.
    const engine::Vector3 at = hero.Position(), rigAt = rig.Position();
    Step(10);
    EXPECT_EQ(hero.Position(), at);
    EXPECT_EQ(rig.Position(), rigAt) << "neither the hero nor the camera is stepped";
    gameplay_->stopUpdating = false;
    Step(10);
    EXPECT_NE(hero.Position(), at);
}

// What a level end shows: its screen, how long after (unscaled), at which time scale.
struct EndCase {
    const char* name;
    std::function<void()> end;
    float scale;
    // True when the end locks the time scale against later requests. The same cases also expect
    // the hero to be stopped.
    bool frozen;
    float delay;
    UI screen;
    int levelAfter;  // the stored level once the end is taken
};

TEST_F(GameplayTest, TheEndsOfALevel) {
    const std::vector<EndCase> cases{
        {"finish", [] { Player::OnFinish.Invoke(true); }, 1, false, 0.15f, UI::AndroidRateUs, 1},
        {"boss kill",
         [] {
             // The events are raised directly, without a fight. The category has to be set before
             // the event, since only a boss kill ends the level.
             Enemy& boss = engine::GameObject::Create("Boss").AddComponent<Enemy>();
             boss.type = EnemyCategory::Boss;
             Enemy::OnEnemyKilled.Invoke(&boss);
         },
         0.15f, true, 2, UI::AndroidRateUs, 1},
        {"hostage kill",
         [] { Hostage::OnHostageKilled.Invoke(&engine::GameObject::Create("Hostage").AddComponent<Hostage>()); },
         0.15f, true, 1.5f, UI::GameOver, 0},
        {"death", [] { Player::OnDeath.Invoke(); }, 0.2f, false, 0.15f, UI::GameOver, 0},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A won case stores level 1. Clearing the store puts the next case back at level 0, on
        // which both `levelAfter` and the choice of screen depend.
        engine::Engine::Store().DeleteAll();
        LoadReady();
        Tap();
        Tracker::ResetStatics();
        // Three kills, one of variant 0 and two of variant 1. The end empties the current tally in
        // either case: a win moves the 3 to `previousData`, a loss leaves 0 there.
        for (int variant : {0, 1, 1}) Tracker::OnKilled(EnemyCategory::Default, variant);
        c.end();
        EXPECT_EQ(gameplay_->GetState(), State::Stop);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.scale);
        EXPECT_EQ(Var::GetLevel(), c.levelAfter) << "a won level advances before any screen";
        if (c.frozen) {
            EXPECT_FALSE(gameplay_->GetPlayer()->IsAlive()) << "boss and hostage stop the hero";
        }
        // A probe value that none of the cases uses as its own scale, so a request that got
        // through cannot be mistaken for one that was ignored.
        TimeScale().SetScale(0.7f);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.frozen ? c.scale : 0.7f) << "frozen: later requests are lost";
        // Puts the case's own scale back, so that the delay below is measured at the speed the end
        // had set.
        TimeScale().SetScale(c.scale);
        EXPECT_EQ(Tracker::TotalKills(Tracker::kills), 0);
        EXPECT_EQ(Tracker::TotalKills(Tracker::previousData), c.levelAfter == 1 ? 3 : 0) << "a win keeps its tally, a loss drops it";

        // Brackets the delay by 0.05 s on each side. For the boss that is 117 frames without the
        // screen and 123 with it. At scale 0.15 those 123 frames are only about 0.31 s of game
        // time, so a delay counted in scaled time would fail here.
        StepSeconds(c.delay - 0.05f);
        EXPECT_FALSE(Shown(c.screen)) << "not before the unscaled delay";
        StepSeconds(0.1f);
        EXPECT_TRUE(Shown(c.screen));
        EXPECT_EQ(UIController::Instance()->GetHeader(Headers::Hostage)->GetGameObject().ActiveSelf(),
                  std::string(c.name) == "hostage kill");
    }
}

TEST_F(GameplayTest, TheRatePromptAfterTheFirstWinLeadsToTheLevelComplete) {
    LoadReady();
    Tap();
    Player::OnFinish.Invoke(true);
    StepSeconds(0.3f);
    ASSERT_TRUE(Shown(UI::AndroidRateUs)) << "stored level 1 = rate_us_level 1";
    EXPECT_FALSE(Shown(UI::LevelComplete));
    // No frame is stepped between the close and the next check, so the level complete has to be
    // opened by the close itself.
    UIController::Instance()->Hide(UI::AndroidRateUs);
    EXPECT_TRUE(Shown(UI::LevelComplete)) << "the prompt's close shows the level complete";
    EXPECT_FALSE(TimeScale()._stopUpdating);
}

TEST_F(GameplayTest, ANonBossKillDoesNotEndTheLevel) {
    LoadReady();
    Tap();
    Enemy& enemy = engine::GameObject::Create("Enemy").AddComponent<Enemy>();
    // One enemy is reused with its category changed, so the decision has to rest on the category
    // it has when the event is raised.
    for (EnemyCategory type : {EnemyCategory::Default, EnemyCategory::Rare, EnemyCategory::Drone}) {
        enemy.type = type;
        Enemy::OnEnemyKilled.Invoke(&enemy);
    }
    EXPECT_EQ(gameplay_->GetState(), State::Moving);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(Var::GetLevel(), 0);
}

TEST_F(GameplayTest, TheFirstEndDecidesTheLevel) {
    const auto boss = [] {
        Enemy& e = engine::GameObject::Create("Boss").AddComponent<Enemy>();
        e.type = EnemyCategory::Boss;
        Enemy::OnEnemyKilled.Invoke(&e);
    };
    const auto finish = [] { Player::OnFinish.Invoke(true); };
    const auto death = [] { Player::OnDeath.Invoke(); };
    const auto hostage = [] {
        Hostage::OnHostageKilled.Invoke(&engine::GameObject::Create("Hostage").AddComponent<Hostage>());
    };
    struct Case {
        const char* name;
        std::function<void()> first, second;
        int level;     // stored afterwards
        int gameOver;  // game-over screens shown
    };
    // Each pair raises its second event straight after the first, in the same frame. The first
    // three begin with a win and store level 1, the other three begin with a loss and stay at 0.
    const std::vector<Case> cases{
        {"finish, then death", finish, death, 1, 0},
        {"boss, then hostage", boss, hostage, 1, 0},
        {"finish, then boss", finish, boss, 1, 0},
        {"death, then finish", death, finish, 0, 1},
        {"hostage, then death", hostage, death, 0, 1},
        {"death, then boss", death, boss, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Store().DeleteAll();
        LoadReady();
        Tap();
        const int before = ScreenCount("gameover");
        c.first();
        // The two ends ask for different scales in most pairs. A finish leaves 1 and a death asks
        // for 0.2, so a second end that was still handled would show up here.
        const float scale = engine::Time::TimeScale();
        c.second();
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), scale) << "the later end changes no time scale";
        // Longer than the longest delay, the boss's 2 s, so a screen wrongly queued by the second
        // end would have appeared by now.
        StepSeconds(2.5f);
        EXPECT_EQ(Var::GetLevel(), c.level);
        // A boss is counted only when his death is the end that decides. In the two pairs where he
        // dies second the count stays 0.
        EXPECT_EQ(Var::GetInt(Var::bosses_kiled), std::string(c.name) == "boss, then hostage" ? 1 : 0);
        EXPECT_EQ(ScreenCount("gameover") - before, c.gameOver);
        // Either screen is accepted for a win, because the rate prompt can come ahead of the level
        // complete.
        EXPECT_EQ(Shown(UI::LevelComplete) || Shown(UI::AndroidRateUs), c.level == 1);
    }
}

TEST_F(GameplayTest, ANegativeReadyDelayIsTakenAsNone) {
    // Set before the load, as the delay is read during set-up.
    Remote([](VorlixKitGameConfig& c) { c.gameplay_ready_delay = -1; });
    Load();
    // The -1 is raised to 0 and the first frame takes off 1/60. Had -1 been kept, the value would
    // be about -1.017. This is also why Load alone reaches Ready here, without LoadReady's extra
    // frames.
    EXPECT_FLOAT_EQ(gameplay_->ReadyDelay(), -kFrame) << "0, counted down in the first frame";
    EXPECT_EQ(gameplay_->GetState(), State::Ready);
    Tap();
    EXPECT_EQ(gameplay_->GetState(), State::Moving);
}

TEST_F(GameplayTest, AMissingMissionsPanelIsLoggedAndTheGameStillBecomesReady) {
    engine::LogCapture log;
    FakePromo promo(true);
    // The changes go in before the first frame, so the countdown finds them in place when it ends.
    // Setting `pending` makes the missions due without waiting for a new period.
    Load([&] {
        UIController::Instance()->promos = {&promo};
        UIController::Instance()->panels.erase(UI::Contracts);  // a scene without the missions screen
        engine::GameObject::Find("GameplayController")->GetComponent<Contracts>()->pending = true;
    });
    Step(12);
    EXPECT_TRUE(log.Contains("no missions panel", engine::LogLevel::Error)) << log.Text();
    EXPECT_EQ(gameplay_->GetState(), State::Ready);
    EXPECT_EQ(promo.opened, 1) << "the promos are not held back by the missing panel";
    Tap();
    EXPECT_EQ(gameplay_->GetState(), State::Moving);
}

TEST_F(GameplayTest, DueMissionsOpenTheirScreenAndThePromosWaitForItToClose) {
    engine::LogCapture log;
    FakePromo promo(true);
    Load([&] {
        UIController::Instance()->promos = {&promo};
        engine::GameObject::Find("GameplayController")->GetComponent<Contracts>()->pending = true;
    });
    Step(12);
    EXPECT_FALSE(log.Contains("no missions panel", engine::LogLevel::Error)) << log.Text();
    EXPECT_TRUE(Shown(UI::Contracts));
    EXPECT_EQ(promo.opened, 0);
    UIController::Instance()->Hide(UI::Contracts);
    // Leaves time for the missions screen to finish closing, after which the promo held back until
    // then may open.
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown(UI::Contracts));
    EXPECT_EQ(promo.opened, 1) << "the promos follow the missions screen";
}

TEST_F(GameplayTest, TheFirstPromoThatCanShowOpensAndLaterOnesAreSkipped) {
    FakePromo a(false), b(true), c(true), d(false), e(true);
    // The list holds pointers to these locals, so they have to stay alive while frames are
    // stepped. Only b, c and e can show: b is the first and opens, c and e are passed over.
    Load([&] { UIController::Instance()->promos = {&a, &b, &c, &d, &e}; });
    Step(12);
    // Counts cannot be negative, so a sum of 0 means that each of the four is 0.
    EXPECT_EQ(a.opened + a.skipped + d.opened + d.skipped, 0) << "promos that cannot show are not touched";
    EXPECT_EQ(b.opened, 1);
    EXPECT_EQ(b.skipped, 0);
    for (const FakePromo* p : {&c, &e}) {
        EXPECT_EQ(p->opened, 0);
        EXPECT_EQ(p->skipped, 1);
    }
    // Calls the entry a second time by hand. If it ran again, b would be opened twice.
    gameplay_->SetGameReady();
    EXPECT_EQ(b.opened, 1) << "Ready is entered once";
}

TEST_F(GameplayTest, InterstitialsAreGatedByLevelAndCountedWhenShown) {
    struct Case {
        const char* name;
        int minLevel, level;
        engine::AdPolicy ads;
        bool shown;
    };
    const std::vector<Case> cases{
        {"level 0, minimum 0", 0, 0, engine::AdPolicy::Watched, true},
        {"below the minimum", 3, 2, engine::AdPolicy::Watched, false},
        {"at the minimum", 3, 3, engine::AdPolicy::Watched, true},
        {"refused by the SDK", 0, 5, engine::AdPolicy::Unavailable, false},
    };
    // One scene serves these cases: the level is passed as an argument and the minimum is read
    // when the advert is asked for, so neither needs a reload.
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Remote([&](VorlixKitGameConfig& r) { r.interstitial_min_level = c.minLevel; });
        engine::Sdk::Instance().SetAdPolicy(c.ads);
        // The stored count grows from case to case, so each one is measured against its own
        // starting value.
        const int watched = Var::GetInt(Var::interstitials_watched);
        Gameplay::ShowInterstitial("ad_interstitial_level_completed", c.level);
        EXPECT_EQ(Gameplay::IsInterstitialPlaying(), c.shown);
        EXPECT_EQ(Var::GetInt(Var::interstitials_watched), watched + (c.shown ? 1 : 0));
        // Lets a shown advert close, so the next case does not begin with one still playing.
        StepSeconds(0.5f);
        EXPECT_FALSE(Gameplay::IsInterstitialPlaying()) << "cleared when it closes";
    }
}

TEST_F(GameplayTest, RewardedAdvertsAnswerOnceAndAFailingCallbackIsLogged) {
    Load();
    std::vector<bool> answers;
    Debugger::adsAutoFinish = true;
    Gameplay::ShowRewarded("ad_rewarded_skip_level", [&](bool r) { answers.push_back(r); });
    // No frame has been stepped, so the answer must have come from inside the call.
    EXPECT_EQ(answers, std::vector<bool>{true}) << "at once under the debug switch";

    Debugger::adsAutoFinish = false;
    engine::LogCapture log;
    // The answer is recorded before the throw. Two entries in total therefore mean one call for
    // each request, and the exception has to be caught on the way, or it would escape from the
    // stepping below.
    Gameplay::ShowRewarded("ad_rewarded_skip_level", [&](bool r) {
        answers.push_back(r);
        throw std::runtime_error("boom");
    });
    StepSeconds(0.5f);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_TRUE(log.Contains("Cought: boom", engine::LogLevel::Error)) << log.Text();
}

TEST_F(GameplayTest, MuffleOnlyWhenEnabledAndUnmuffleAlwaysRestores) {
    Load();
    // Set-up starts a fade back to the open sound. Reading before it ends would catch values
    // halfway and spoil the exact comparisons.
    StepSeconds(1.6f);  // the set-up's unmuffle
    engine::AudioMixer& mixer = *GameResources::Instance()->mixer;
    // Reads the three mixer values in a fixed order, low-pass, high-pass and volume, which matches
    // both `open` and the arguments of MuffleMusic.
    const auto params = [&] {
        std::vector<float> values(3);
        mixer.GetFloat("musicLopass", values[0]);
        mixer.GetFloat("musicHipass", values[1]);
        mixer.GetFloat("musicVolCompensate", values[2]);
        return values;
    };
    const std::vector<float> open{22000, 10, -11.4f};
    EXPECT_EQ(params(), open);

    Remote([](VorlixKitGameConfig& r) { r.muffle_music_enabled = 0; });
    // With the switch off the request must change nothing, even after the time a fade takes.
    Gameplay::MuffleMusic(300, 100, -3.5f);
    StepSeconds(1.6f);
    EXPECT_EQ(params(), open);

    Remote([](VorlixKitGameConfig& r) { r.muffle_music_enabled = 1; });
    Gameplay::MuffleMusic(300, 100, -3.5f);
    StepSeconds(1.6f);
    EXPECT_EQ(params(), (std::vector<float>{300, 100, -3.5f}));

    // The switch goes off while the music is muffled. Restoring must not depend on it, or the
    // music would stay muffled from then on.
    Remote([](VorlixKitGameConfig& r) { r.muffle_music_enabled = 0; });
    Gameplay::UnMuffleMusic();
    StepSeconds(1.1f);
    EXPECT_EQ(params(), open);
}

}  // namespace
