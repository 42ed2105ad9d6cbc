// Levels 1 to 50 from a fresh save, headless, with the shipped patterns and the delivered settings:
// each level is built by the world controller and the level (with enemies in its shooting windows,
// put out before the run), run by the hero from the start of its
// path to the end at a fixed step, and won as the level handler wins one; then the game scene is
// loaded again for the next level. No pattern may fall back to the empty one, and every level has
// to end within a bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "combat/enemies/Enemy.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "engine/render/RenderComponents.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/UIComponents.h"
#include "foundation/Config.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "game/Game.h"
#include "support/GameBoot.h"
#include "foundation/TimeScaleController.h"
#include "level/hero/Player.h"
#include "level/modifiers/ShopMod.h"
#include "level/path/PathSegment.h"
#include "level/path/LevelDesignerHelper.h"
#include "level/path/PathSegmentSet.h"
#include "level/patterns/Level.h"
#include "level/world/WorldController.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScene = "LevelRun";
constexpr const char* kHero = "Prefabs/Player";
constexpr float kStep = 1.0f / 20;        // seconds of unscaled time per frame
constexpr int kMaxFramesPerLevel = 4800;  // four minutes: a level that has not ended by then fails

// The game controller's part of the frame: it steps the hero from its own Update.
class HeroDriver : public engine::Component {
public:
    engine::Ref<Player> player;
    void Update() override {
        if (Player* p = player.Get()) p->GameUpdate();
    }
};

// What one built and run level showed.
struct LevelRun {
    std::vector<std::string> patterns;
    int segments = 0;  // on the hero's path
    int enemies = 0;   // created by the level build
    bool ended = false;
    engine::Vector3 heroAt{0, 0, 0}, pathEnd{0, 0, 0};
};

class LevelRunTest : public testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }

    void SetUp() override {
        // As the program starts: the SDK delivers the shipped settings, the game takes its record
        // and parses the heavy configuration once.
        testsupport::StartGame();
        engine::SceneManager::Register(kScene, [this](engine::Scene&) { BuildScene(); });
    }
    void TearDown() override { engine::Sdk::Shutdown(); }

    // The pieces of the game scene a level run needs: the catalogue and the time-scale owner
    // (both persistent), the world controller and the level root.
    void BuildScene() {
        engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/GameResources"));
        engine::GameObject::Create("TimeScale").AddComponent<TimeScaleController>();
        world_ = &engine::GameObject::Create("WorldController").AddComponent<WorldController>();
        // The worlds the game scene lists, in order.
        for (int i = 0; i <= 5; ++i)
            world_->worlds.push_back(engine::Resources::Load<World>("Data/Worlds/World_" + std::to_string(i)));
        engine::GameObject& root = engine::GameObject::Create("Level");
        level_ = &root.AddComponent<Level>();
        root.AddComponent<LevelDesignerHelper>();
    }

    void Frame() { engine_.Step(kStep); }

    // Loads the scene, builds the level and runs the hero through it.
    LevelRun PlayOne() {
        engine::SceneManager::LoadScene(kScene);
        Frame();
        LevelRun run;
        world_->LoadLevel(*level_);
        run.patterns = level_->GetPatternsList();
        const std::vector<PathSegmentSet*>& path = level_->GetPath();
        if (path.empty()) return run;
        run.pathEnd = path.back()->EndPoint();
        // The hero wins every shooting window: its enemies are out before he runs, so none fires.
        for (Enemy* enemy : level_->GetGameObject().GetComponentsInChildren<Enemy>(true)) {
            enemy->Kill();
            ++run.enemies;
        }

        engine::GameObject* hero = engine::Instantiate(engine::Resources::Load<engine::Template>(kHero));
        if (!hero) return run;
        Player* player = hero->GetComponent<Player>();
        if (!player) return run;
        engine::GameObject::Create("HeroDriver").AddComponent<HeroDriver>().player = engine::Ref<Player>(player);
        player->Init(path, Var::GetCheckpoint());
        player->StartRun();
        run.segments = player->SegmentCount();
        for (int frame = 0; frame < kMaxFramesPerLevel && !run.ended; ++frame) {
            Frame();
            // A shop stops the hero and its screen's close ends the level; there are no screens
            // here, so the shop is left as its close leaves it as soon as he has stopped: the
            // level is finished without a second advance and he walks on.
            PathSegment* segment = player->GetCurrentSegment();
            if (segment && segment->GetComponent<ShopMod>() && !player->IsAlive() && !player->IsJustMovingAway()) {
                player->FinishReached(false);
                player->SetJustMove();
            }
            const bool walkedOn = player->IsJustMovingAway() && player->CurveIndex() == player->SegmentCount() - 1 &&
                                  player->MoveProgress() > 1;
            run.ended = player->CurveIndex() >= player->SegmentCount() || walkedOn;
        }
        run.heroAt = hero->GetTransform().Position();
        return run;
    }

    // The level is won: progress moves on as the level handler's SetNextLevel and LevelCompleted
    // move it (no screens, adverts or analytics here).
    void Win() {
        if (level_->IsBossLevel()) Var::SetInt("boss_index", Var::GetInt("boss_index") + 1);
        level_->OnLevelFinished();
        world_->NextStage();
        Var::NextLevel();
        const VorlixKitGameConfig& remote = VorlixKit::gameConfig();
        if (Var::GetLevel() + 1 >= remote.first_shop_appear_level)
            Var::SetInt("shop_cooldown", Var::GetInt("shop_cooldown") - 1);
        if (Var::GetInt("skin_shop_visit_cooldown") <= 0)
            Var::SetInt("skin_shop_level_cooldown", Var::GetInt("skin_shop_level_cooldown") - 1);
        Var::adaptive_difficulty_increaser(Var::adaptive_difficulty_increaser() + remote.adaptive_difficulty_up_step);
        Var::SetInt("consecutive_losses", 0);
    }

    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR}};
    WorldController* world_ = nullptr;
    Level* level_ = nullptr;
};

TEST_F(LevelRunTest, FiftyLevelsFromAFreshSaveAreBuiltRunAndWon) {
    const Config& heavy = Var::heavyConfig;
    ASSERT_FALSE(heavy.randomizerPatterns.empty());
    ASSERT_TRUE(heavy.newPatterns.has_value());
    int poolPatterns = 0, newPatterns = 0;
    for (int shown = 1; shown <= 50; ++shown) {
        SCOPED_TRACE("level " + std::to_string(shown));
        ASSERT_EQ(Var::GetLevel() + 1, shown);
        engine::LogCapture log;
        const LevelRun run = PlayOne();
        std::string list;
        for (const std::string& name : run.patterns) list += name + " ";
        SCOPED_TRACE(list);

        ASSERT_GE(run.patterns.size(), 3u);
        if (shown == 1) {
            EXPECT_EQ(run.patterns.front(), "First/p_start_first");
            EXPECT_EQ(run.patterns.back(), "First/p_finish_first");
        } else {
            EXPECT_TRUE(run.patterns.front().starts_with("Start/")) << run.patterns.front();
            EXPECT_TRUE(run.patterns.back().starts_with("Finish/")) << run.patterns.back();
        }
        for (const std::string& name : run.patterns) {
            poolPatterns += heavy.randomizerPatterns.Contains(name);
            for (const std::string& fresh : heavy.newPatterns->patterns) newPatterns += name == fresh;
        }
        EXPECT_FALSE(log.Contains("Fallback: object not found")) << log.Text();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
        EXPECT_GE(run.segments, 2 * int(run.patterns.size())) << "every pattern holds two segments or more";
        EXPECT_GT(run.enemies, 0) << "every level has enemies in its shooting windows";
        ASSERT_TRUE(run.ended) << "the hero did not reach the end of the path in time";
        EXPECT_LT(glm::distance(run.heroAt, run.pathEnd), 1.5f) << "the hero stopped short of the path's end";
        Win();
    }
    EXPECT_EQ(Var::GetLevel(), 50);
    EXPECT_GT(poolPatterns, 50) << "random middles draw from the delivered pool";
    EXPECT_GT(newPatterns, 0) << "from level 36 on the delivered new patterns come in";
}

}  // namespace
