// The first boss level in the shipped game scene, resumed at its boss checkpoint and played by
// taps: the fight gives the boss his lives and shows his health bar, the hero's bullets take his
// lives down, and his death wins the level and counts the boss.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/enemies/Enemy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/sdk/Sdk.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/VorlixKit.h"
#include "game/Gameplay.h"
#include "level/hero/Player.h"
#include "level/modifiers/WaitMod.h"
#include "level/patterns/Level.h"
#include "level/world/WorldController.h"
#include "screens/UIController.h"
#include "screens/header/UIBossHealth.h"
#include "support/GameBoot.h"
#include "support/GameSceneFixture.h"

namespace {

class BossFightTest : public testsupport::GameFixture {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
    void Tap() { GameFixture::Tap(540, 1200); }
    static Enemy* FindBoss(const Level& level) {
        for (Enemy* enemy : level.GetGameObject().GetComponentsInChildren<Enemy>(true))
            if (enemy->type == EnemyCategory::Boss) return enemy;
        return nullptr;
    }
};

TEST_F(BossFightTest, TheBossLosesHisLivesToTheHerosBulletsAndHisDeathWinsTheLevel) {
    // Level 5, the first boss stage of the first world, resumed at its boss checkpoint (the
    // level's second).
    Var::SetLevel(4);
    Var::SaveData(WorldController::WorldData{4, 6}, WorldController::WORLD_DATA);
    Var::SetCheckpoint(1);
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Gameplay");
    Step(15);
    Gameplay* gameplay = Gameplay::Instance();
    ASSERT_NE(gameplay, nullptr);
    ASSERT_EQ(gameplay->GetState(), Gameplay::State::Ready);
    const Level* level = gameplay->level.Get();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->IsBossLevel());
    Enemy* boss = FindBoss(*level);
    ASSERT_NE(boss, nullptr) << "the boss pattern's spot holds the boss";
    const engine::Ref<Enemy> bossRef(boss);
    int killed = 0;
    const engine::Subscription deaths = Enemy::OnEnemyKilled.Subscribe([&](Enemy* e) { killed += e == bossRef.Get(); });
    auto* bar = static_cast<UIBossHealth*>(UIController::Instance()->GetHeader(Headers::BossHealth));
    ASSERT_NE(bar, nullptr);

    // A tap every quarter second of real time; the hero shoots whenever a window lets him.
    const int fullLives = WaitMod::BossLives(VorlixKit::gameConfig().boss_lives, 0);
    std::vector<float> lives;  // the boss's lives after each change, once his fight is set up
    for (int frame = 0; frame < 60 * 60 && killed == 0; frame += 15) {
        Tap();
        Step(13);
        const Enemy* b = bossRef.Get();
        ASSERT_NE(b, nullptr);
        if (b->max_lives != float(fullLives) || (!lives.empty() && lives.back() == b->lives)) continue;
        lives.push_back(b->lives);
        if (b->lives < float(fullLives)) {
            EXPECT_TRUE(bar->GetGameObject().ActiveSelf()) << "the health bar shows during the fight";
            EXPECT_NEAR(bar->Fraction(), std::max(b->lives, 0.0f) / float(fullLives), 1e-4f);
        }
    }
    ASSERT_EQ(killed, 1) << "the boss died\n" << log.Text();
    ASSERT_GE(lives.size(), 3u) << "several hits took the boss down";
    EXPECT_EQ(lives.front(), float(fullLives)) << "the fight set the boss up before the first hit";
    for (std::size_t i = 1; i < lives.size(); ++i) EXPECT_LT(lives[i], lives[i - 1]);
    EXPECT_LE(lives.back(), 0.0f);

    EXPECT_EQ(gameplay->GetState(), Gameplay::State::Stop);
    EXPECT_FALSE(gameplay->GetPlayer()->IsAlive());
    EXPECT_EQ(Var::GetInt(Var::bosses_kiled), 1);
    EXPECT_EQ(Var::GetInt(Var::boss_index), 1) << "the next boss level takes the next boss list";
    EXPECT_EQ(Var::GetLevel(), 5) << "the boss's death won the level";
}

}  // namespace
