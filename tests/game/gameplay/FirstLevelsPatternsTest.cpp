// The first sixty levels built in order from a fresh save with the shipped settings, each marked
// won as the game marks it (the level's record cleared but its used names kept, the level and the
// world's stage moved on): the pool's prop, hook and fork patterns each come up among them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Scene.h"
#include "foundation/Var.h"
#include "game/Gameplay.h"
#include "level/patterns/Level.h"
#include "level/world/WorldController.h"
#include "support/GameBoot.h"
#include "support/GameSceneFixture.h"

namespace {

class FirstLevelsPatternsTest : public testsupport::GameFixture {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
};

TEST_F(FirstLevelsPatternsTest, ThePropHookAndForkPatternsAreMetInTheFirstSixtyLevels) {
    std::map<std::string, int> first;  // pattern -> the first level (from 1) that holds it
    for (int level = 0; level < 60; ++level) {
        engine::SceneManager::LoadScene("Gameplay");
        Step(2);
        Gameplay* gameplay = Gameplay::Instance();
        ASSERT_NE(gameplay, nullptr);
        Level* built = gameplay->level.Get();
        ASSERT_NE(built, nullptr);
        for (const std::string& name : built->GetPatternsList()) first.emplace(name, level + 1);
        built->OnLevelFinished();
        if (WorldController* worlds = WorldController::Instance()) worlds->NextStage();
        Var::SetLevel(level + 1);
    }
    for (const char* name : {"p_pr_ricochet_1", "p_pr_pushed_1", "p_pr_hooked_1", "p_pr_fork_1"})
        EXPECT_TRUE(first.contains(name)) << name << " is met in none of the first 60 levels";
}

}  // namespace
