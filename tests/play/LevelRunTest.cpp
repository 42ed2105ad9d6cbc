// Levels 1 to 50 from a fresh save, headless, with the shipped patterns and the delivered settings:
// each level is built by the world controller and the level (with enemies in its shooting windows,
// put out before the run), run by the hero from the start of its path to the end at a fixed step,
// and won as the level handler wins one; then the game scene is loaded again for the next level.
// The delivered world layout makes every fifth level a boss level, won when its boss dies, and
// puts bonus levels of pickups between. No pattern may fall back to the empty one, nothing may log
// an error, and every level has to end within a bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "combat/enemies/Enemy.h"
#include "combat/hazards/Explosive.h"
#include "combat/pickups/Collectable.h"
#include "combat/traps/Traps.h"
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
#include "foundation/TimeScaleController.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "game/Game.h"
#include "level/hero/Player.h"
#include "level/modifiers/ShopMod.h"
#include "level/modifiers/WaitMod.h"
#include "level/path/LevelDesignerHelper.h"
#include "level/path/PathSegment.h"
#include "level/path/PathSegmentSet.h"
#include "level/patterns/Level.h"
#include "level/world/WorldController.h"
#include "support/GameBoot.h"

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

// The delivered layout of every world: four simple levels and a boss, two simple levels, a bonus
// level, a simple level and a boss, two simple levels, a bonus level, a simple level and a boss.
constexpr int kStages[] = {0, 0, 0, 0, 1, 0, 0, 2, 0, 1, 0, 0, 2, 0, 1};
constexpr int kStageCount = int(std::size(kStages));

// What one built and run level showed.
struct LevelRun {
    Level::Type type = Level::Type::Simple;
    std::vector<std::string> patterns;
    int segments = 0;  // on the hero's path
    int enemies = 0;   // created by the level build
    int pickups = 0;   // bonus pickups the collectables modifiers gave a type
    int bossLives = 0;     // the boss's lives once his fight was set up
    bool bossKilled = false;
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
    // (both persistent), the world controller with the scene's worlds, boss lists and bonus look,
    // and the level root.
    void BuildScene() {
        engine::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/GameResources"));
        engine::GameObject::Create("TimeScale").AddComponent<TimeScaleController>();
        world_ = &engine::GameObject::Create("WorldController").AddComponent<WorldController>();
        // The worlds the game scene lists, in order.
        for (int i = 0; i <= 5; ++i)
            world_->worlds.push_back(engine::Resources::Load<World>("Data/Worlds/World_" + std::to_string(i)));
        for (int i = 1; i <= 3; ++i) world_->bosses.push_back(DesignedLevel::Load("Levels/Bosses/boss_" + std::to_string(i)));
        world_->bonusWorld = engine::Resources::Load<World>("Data/Worlds/Bonus");
        engine::GameObject& root = engine::GameObject::Create("Level");
        level_ = &root.AddComponent<Level>();
        root.AddComponent<LevelDesignerHelper>();
    }

    void Frame() { engine_.Step(kStep); }

    // Loads the scene, builds the level and runs the hero through it. A boss level ends when its
    // boss dies: he is put out once his fight is set up, and the hero runs out his segment as the
    // game controller lets him.
    LevelRun PlayOne() {
        engine::SceneManager::LoadScene(kScene);
        Frame();
        LevelRun run;
        world_->LoadLevel(*level_);
        run.type = level_->GetLevelType();
        run.patterns = level_->GetPatternsList();
        const std::vector<PathSegmentSet*>& path = level_->GetPath();
        if (path.empty()) return run;
        run.pathEnd = path.back()->EndPoint();
        // The hero wins every shooting window: its enemies are out before he runs, so none fires.
        engine::Ref<Enemy> boss;
        for (Enemy* enemy : level_->GetGameObject().GetComponentsInChildren<Enemy>(true)) {
            ++run.enemies;
            if (enemy->type == EnemyCategory::Boss) boss = engine::Ref<Enemy>(enemy);
            else enemy->Kill();
        }
        // The hazards on his path are put out too: he never shoots here.
        for (LaserTrap* trap : level_->GetGameObject().GetComponentsInChildren<LaserTrap>(true)) trap->ShutDown();
        for (Mine* mine : level_->GetGameObject().GetComponentsInChildren<Mine>(true)) engine::Destroy(&mine->GetGameObject());

        engine::GameObject* hero = engine::Instantiate(engine::Resources::Load<engine::Template>(kHero));
        if (!hero) return run;
        Player* player = hero->GetComponent<Player>();
        if (!player) return run;
        engine::GameObject::Create("HeroDriver").AddComponent<HeroDriver>().player = engine::Ref<Player>(player);
        player->Init(path, Var::GetCheckpoint());
        player->StartRun();
        run.segments = player->SegmentCount();
        const engine::Subscription bossDeath = Enemy::OnEnemyKilled.Subscribe([&](Enemy* enemy) {
            if (enemy->type != EnemyCategory::Boss) return;
            run.bossKilled = true;
            player->StopUpdates();
            player->EndUpdating();
        });
        int fightFrames = 0;  // frames since the boss's fight was set up
        for (int frame = 0; frame < kMaxFramesPerLevel && !run.ended; ++frame) {
            Frame();
            if (frame == 0)
                for (Collectable* pickup : level_->GetGameObject().GetComponentsInChildren<Collectable>(true))
                    run.pickups += pickup->_type != CollectableType::Invalid;
            if (Enemy* b = boss.Get(); b && b->IsAlive() && b->lives > 1 && ++fightFrames == 10) {
                run.bossLives = int(b->lives);
                b->Kill();
            }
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
            const bool ranOut = run.bossKilled && !player->IsFinishingSegment();
            run.ended = player->CurveIndex() >= player->SegmentCount() || walkedOn || ranOut;
        }
        run.heroAt = hero->GetTransform().Position();
        return run;
    }

    // The level is won: progress moves on as the level handler's SetNextLevel and LevelCompleted
    // move it (no screens, adverts or analytics here).
    void Win() {
        if (level_->IsBossLevel()) {
            Var::SetInt("bosses_killed", Var::GetInt("bosses_killed") + 1);
            Var::SetInt("boss_index", Var::GetInt("boss_index") + 1);
        }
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

// The designed list a simple level plays: the entry of its world's levels for the number of
// simple stages before it; null past the world's designed levels.
std::shared_ptr<const LevelPatterns> DesignedListOf(int shown) {
    const int world = (shown - 1) / kStageCount, stage = (shown - 1) % kStageCount;
    const int k = int(std::count(kStages, kStages + stage, 0));
    const auto page = engine::Resources::Load<World>("Data/Worlds/World_" + std::to_string(world));
    return page && k < int(page->levels.size()) ? page->levels[std::size_t(k)].asset : nullptr;
}

// The entries a designed list puts in the level: its written names in order (blanks are filled at
// random) must follow the start pattern.
void ExpectDesignedList(const LevelPatterns& designed, const std::vector<std::string>& patterns) {
    ASSERT_GE(patterns.size(), designed.list.size() + 2);
    for (std::size_t i = 0; i < designed.list.size(); ++i) {
        if (LevelPatterns::IsBlank(designed.list[i])) continue;
        EXPECT_EQ(patterns[i + 1], designed.list[i]) << "entry " << i;
    }
}

TEST_F(LevelRunTest, FiftyLevelsFromAFreshSaveAreBuiltRunAndWon) {
    const Config& heavy = Var::heavyConfig;
    ASSERT_FALSE(heavy.randomizerPatterns.empty());
    ASSERT_TRUE(heavy.newPatterns.has_value());
    int poolPatterns = 0, newPatterns = 0, designed = 0, bonusLevels = 0;
    std::set<std::string> bossPatterns;
    for (int shown = 1; shown <= 50; ++shown) {
        SCOPED_TRACE("level " + std::to_string(shown));
        ASSERT_EQ(Var::GetLevel() + 1, shown);
        const int bossesKilled = Var::GetInt("bosses_killed");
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
        const auto has = [&](std::string_view part) {
            return std::ranges::any_of(run.patterns, [&](const std::string& name) { return name.find(part) != std::string::npos; });
        };

        ASSERT_EQ(int(run.type), kStages[(shown - 1) % kStageCount]) << "the delivered layout decides the stage";
        switch (run.type) {
            case Level::Type::Simple:
                if (const auto list = DesignedListOf(shown); list && shown > 1) {
                    ExpectDesignedList(*list, run.patterns);
                    ++designed;
                }
                EXPECT_FALSE(has("collectables_"));
                break;
            case Level::Type::Boss:
                EXPECT_TRUE(has("p_boss_checkpoint_"));
                EXPECT_FALSE(has("shop/"));
                for (const std::string& name : run.patterns)
                    if (name.starts_with("p_boss_") && !name.starts_with("p_boss_checkpoint_")) bossPatterns.insert(name);
                EXPECT_EQ(run.bossLives, WaitMod::BossLives(VorlixKit::gameConfig().boss_lives, bossesKilled))
                    << "the fight gives the boss his lives for the bosses killed so far";
                EXPECT_TRUE(run.bossKilled);
                break;
            case Level::Type::Bonus:
                ++bonusLevels;
                EXPECT_TRUE(has("collectables_"));
                EXPECT_EQ(run.patterns[run.patterns.size() - 2], "Default/shop/BonusShop");
                EXPECT_GT(run.pickups, 0) << "the bonus level's pickups are typed";
                break;
            case Level::Type::SecretMission: ADD_FAILURE() << "no secret mission on the main track"; break;
        }
        EXPECT_FALSE(log.Contains("Fallback: object not found")) << log.Text();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
        EXPECT_GE(run.segments, 2 * int(run.patterns.size())) << "every pattern holds two segments or more";
        EXPECT_GT(run.enemies, 0) << "every level has enemies in its shooting windows";
        ASSERT_TRUE(run.ended) << "the hero did not reach the end of the path in time";
        if (!run.bossKilled) {
            EXPECT_LT(glm::distance(run.heroAt, run.pathEnd), 1.5f) << "the hero stopped short of the path's end";
        }
        Win();
    }
    EXPECT_EQ(Var::GetLevel(), 50);
    EXPECT_EQ(Var::GetInt("bosses_killed"), 10);
    EXPECT_GE(bossPatterns.size(), 2u) << "the bosses of the first fifty levels fight in different patterns";
    EXPECT_EQ(bonusLevels, 6);
    EXPECT_GE(designed, 8) << "the worlds' designed levels are played";
    EXPECT_GT(poolPatterns, 50) << "random middles draw from the delivered pool";
    EXPECT_GT(newPatterns, 0) << "from level 36 on the delivered new patterns come in";
}

}  // namespace
