// A level played in the shipped game scene past two checkpoints, lost, retried and won: each
// checkpoint on the way shows "CHECKPOINT" and stores itself with the tally; the retry starts at
// the last one reached with that tally; the won level pays every enemy once, in the tally, the
// statistics and the kill cash. The hero's shots are left out: the enemies of each pattern are put
// out as he enters it, so no enemy fires and every window ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "combat/enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "foundation/Stats.h"
#include "foundation/Tracker.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "game/Gameplay.h"
#include "game/UIGameover.h"
#include "game/UILevelCompleted.h"
#include "level/hero/Player.h"
#include "level/modifiers/CheckPointMod.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"
#include "level/patterns/Level.h"
#include "level/world/WorldController.h"
#include "screens/FloatingText.h"
#include "support/GameSceneFixture.h"

namespace {

constexpr int kStoredLevel = 3;  // "LEVEL 4": a random simple level of the first world, before any shop

class CheckpointPlayTest : public testsupport::GameFixture {
protected:
    static UIController& Ui() { return *UIController::Instance(); }
    static Player* Hero() { return Gameplay::Instance() ? Gameplay::Instance()->GetPlayer() : nullptr; }

    // Loads the game scene and waits for its ready state.
    void LoadReady() {
        engine::SceneManager::LoadScene("Gameplay");
        for (int i = 0; i < 600 && !(Gameplay::Instance() && Gameplay::Instance()->GetState() == Gameplay::State::Ready); ++i)
            Step();
        ASSERT_NE(Gameplay::Instance(), nullptr);
        ASSERT_EQ(Gameplay::Instance()->GetState(), Gameplay::State::Ready);
    }
    // The tap that starts the run, in the middle of the screen.
    void StartRun() {
        Tap(540, 1200);
        ASSERT_EQ(Gameplay::Instance()->GetState(), Gameplay::State::Moving);
    }
    // One frame; the enemies of the pattern the hero is in are put out as he enters it.
    void Frame() {
        Step();
        Player* hero = Hero();
        PathSegmentSet* set = hero ? hero->CurrentSet() : nullptr;
        if (!set || set == lastSet_) return;
        lastSet_ = set;
        for (Enemy* enemy : set->GetGameObject().GetComponentsInChildren<Enemy>(true))
            if (enemy->IsAlive()) enemy->Kill();
    }
    // The segment index carrying the checkpoint numbered `index`, or -1.
    static int SegmentOfCheckpoint(const Player& hero, int index) {
        const auto& segments = hero.Segments();
        for (std::size_t i = 0; i < segments.size(); ++i)
            if (const CheckPointMod* mod = segments[i].Get() ? segments[i]->GetComponent<CheckPointMod>() : nullptr;
                mod && mod->GetIndex() == index)
                return int(i);
        return -1;
    }
    static bool ShowsText(std::string_view text) {
        for (FloatingText* floating : Ui().texts)
            if (floating->GetGameObject().ActiveSelf() && floating->_text.Get() && floating->_text->text == text) return true;
        return false;
    }
    static int StoredKills() { return Stats::lifetime.enemyKills.Count() ? Total(Stats::lifetime.enemyKills) : 0; }
    template <class Dict> static int Total(const Dict& dictionary) {
        int total = 0;
        for (const auto& entry : dictionary) total += entry.second;
        return total;
    }

    PathSegmentSet* lastSet_ = nullptr;
};

TEST_F(CheckpointPlayTest, APassedCheckpointIsWhereTheRetryStartsWithItsTallyAndNoKillCountsTwice) {
    // An edited save: a level in progress whose middle holds three patterns and two checkpoints.
    Var::SetInt("level", kStoredLevel);
    WorldController::WorldData stage;
    stage.level_index = kStoredLevel;  // the fourth stage of the first world: past its designed levels
    Var::SaveData(stage, WorldController::WORLD_DATA);
    Level::LevelData record;
    record.seed = 5131;
    record.path = {"p_3_1", "p_checkpoint_1", "p_3_2", "p_checkpoint_1", "p_3_3", "p_empty_1"};
    Var::SaveData(record, Level::LEVEL_DATA);
    LoadReady();
    const int enemies = int(Gameplay::Instance()->level->GetGameObject().GetComponentsInChildren<Enemy>(true).size());
    int midCheckpoints = 0;  // past the start pattern
    for (PathSegmentSet* set : Gameplay::Instance()->level->GetPath())
        if (set != Gameplay::Instance()->level->GetPath().front())
            midCheckpoints += int(set->GetGameObject().GetComponentsInChildren<CheckPointMod>(true).size());
    std::string list;
    for (const std::string& name : Gameplay::Instance()->level->GetPatternsList()) list += name + " ";
    ASSERT_GE(midCheckpoints, 2) << "the level holds two checkpoints past its start: " << list;
    ASSERT_GT(enemies, 0);
    const int statsBefore = StoredKills();

    // First attempt: run until the second checkpoint past the start stores itself.
    std::vector<int> reached;
    std::map<int, bool> shown;  // checkpoint -> "CHECKPOINT" on screen
    std::map<int, int> tallyAt;
    const engine::Subscription onReached = Player::OnCheckPointReached.Subscribe([&](int index) { reached.push_back(index); });
    StartRun();
    for (int frame = 0; frame < 120 * 60 && (reached.empty() || reached.back() < 2); ++frame) {
        const std::size_t before = reached.size();
        Frame();
        if (reached.size() == before) continue;
        const int index = reached.back();
        shown[index] = ShowsText("CHECKPOINT");
        tallyAt[index] = Tracker::TotalKills(Tracker::kills);
    }
    ASSERT_GE(reached.size(), 2u) << "the hero reached two checkpoints";
    EXPECT_EQ(reached[0], 1) << "the first checkpoint past the start fires";
    EXPECT_EQ(reached[1], 2);
    EXPECT_TRUE(shown[1]) << "the first checkpoint shows its text";
    EXPECT_TRUE(shown[2]);
    EXPECT_EQ(Var::GetCheckpoint(), 2) << "stored";
    const int savedTally = tallyAt[2];
    EXPECT_GT(savedTally, 0) << "enemies fell before the second checkpoint";
    Tracker::Load();
    EXPECT_EQ(Tracker::TotalKills(Tracker::kills), savedTally) << "the tally is stored with the checkpoint";

    // He dies right after it; the game-over screen's RETRY reloads the level.
    Hero()->Kill();
    for (int i = 0; i < 5 * 60 && !Ui().GetPanel<UIGameover>(UI::GameOver)->GetGameObject().ActiveSelf(); ++i) Step();
    ASSERT_TRUE(Ui().GetPanel<UIGameover>(UI::GameOver)->GetGameObject().ActiveSelf());
    EXPECT_EQ(Tracker::TotalKills(Tracker::kills), 0) << "the loss drops the tally in memory";
    int loads = 0;
    const engine::Subscription onLoad =
        engine::SceneManager::ActiveSceneChanged().Subscribe([&](const std::string&, engine::Scene&) { ++loads; });
    Ui().GetPanel<UIGameover>(UI::GameOver)->OnRestart();
    for (int i = 0; i < 10 * 60 && loads == 0; ++i) Step();
    ASSERT_EQ(loads, 1) << "the scene is loaded again";
    for (int i = 0; i < 600 && Gameplay::Instance()->GetState() != Gameplay::State::Ready; ++i) Step();
    ASSERT_EQ(Gameplay::Instance()->GetState(), Gameplay::State::Ready);

    // The retry stands at checkpoint 2 with its tally; what lies before it is out of play.
    Player* hero = Hero();
    ASSERT_NE(hero, nullptr);
    const int at = SegmentOfCheckpoint(*hero, 2);
    ASSERT_GE(at, 0);
    EXPECT_EQ(hero->CurveIndex(), at) << "the retry starts at the last checkpoint reached";
    EXPECT_EQ(Tracker::TotalKills(Tracker::kills), savedTally);
    EXPECT_EQ(Gameplay::Instance()->uiGameplay->checkpointsDone, 2) << "the HUD shows the stages before it done";

    // The retry is won: every enemy is paid once.
    lastSet_ = nullptr;
    reached.clear();
    StartRun();
    for (int frame = 0; frame < 150 * 60 && !Ui().GetPanel<UILevelCompleted>(UI::LevelComplete)->GetGameObject().ActiveSelf(); ++frame)
        Frame();
    UILevelCompleted* screen = Ui().GetPanel<UILevelCompleted>(UI::LevelComplete);
    ASSERT_TRUE(screen->GetGameObject().ActiveSelf()) << "the retry is won";
    EXPECT_TRUE(std::find(reached.begin(), reached.end(), 2) == reached.end()) << "checkpoint 2 does not fire again";
    EXPECT_EQ(Tracker::TotalKills(Tracker::previousData), enemies) << "the tally holds each enemy once";
    EXPECT_EQ(StoredKills() - statsBefore, enemies) << "the statistics count each enemy once";
    Step(2);
    EXPECT_EQ(screen->enemieskilled->text, "x" + std::to_string(enemies)) << "the screen's kill count";
}

}  // namespace
