// The world controller hands the stage's type and designed list to the level it builds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/Var.h"
#include "level/patterns/LevelFixture.h"
#include "level/world/WorldController.h"

namespace {

class WorldLoadLevelTest : public LevelFixture {
protected:
    static DesignedLevel Designed(const std::string& name, std::vector<std::string> list) {
        auto asset = std::make_shared<LevelPatterns>();
        asset->list = std::move(list);
        return DesignedLevel{asset, name, "Levels/" + name};
    }

    WorldController& Controller() {
        auto& controller = engine::GameObject::Create("GameplayController").AddComponent<WorldController>();
        auto world = std::make_shared<World>();
        // level_a is one designed level made of two pieces, not two levels, so the world has a
        // designed list for its first simple stage alone.
        world->levels = {Designed("level_a", {"p_c", "p_d"})};
        controller.worlds = {world};
        controller.bosses = {Designed("boss_a", {"p_e"})};
        return controller;
    }
};

TEST_F(WorldLoadLevelTest, TheStagesTypeAndDesignedListReachTheLevel) {
    // The layout makes stage 0 simple, stage 1 a boss and stage 2 simple, and the test walks them
    // in that order. It is set before the controller is created.
    Remote([](VorlixKitGameConfig& c) { c.worlds_structure = R"({"worlds":[{"structure":[0,1,0]}]})"; });
    WorldController& controller = Controller();

    Level& simple = MakeLevel();
    controller.LoadLevel(simple);
    EXPECT_TRUE(simple.IsBasicLevel());
    EXPECT_EQ(Middle(), (std::vector<std::string>{"p_c", "p_d"}));

    // LoadLevel reads the current stage without advancing it, so the test moves on by hand before
    // building the next level.
    controller.NextStage();
    Level& boss = MakeLevel();
    controller.LoadLevel(boss);
    EXPECT_TRUE(boss.IsBossLevel());
    EXPECT_EQ(Middle(), (std::vector<std::string>{"p_e"}));

    // The world's second simple stage has no designed level: a random middle part.
    controller.NextStage();
    Level& random = MakeLevel();
    controller.LoadLevel(random);
    EXPECT_TRUE(random.IsBasicLevel());
    EXPECT_FALSE(StoredRecord().path.empty()) << "a random middle part is stored for the replay";

    // The controller still stands on stage 2, which the layout calls simple, so a secret level
    // here shows that the switch wins over the layout.
    Var::ToggleSecretMission(true);
    Level& secret = MakeLevel();
    controller.LoadLevel(secret);
    EXPECT_TRUE(secret.IsSecretLevel());
}

}  // namespace
