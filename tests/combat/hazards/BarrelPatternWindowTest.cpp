// The shipped barrel pattern drawn in a real window: the enemies of its window stand in the row,
// the barrel in the line is shot, and the frames show the blast going along the chain with the
// row thrown down and debris left behind. Screenshots go to SLOWMO_SHOT_DIR when set.
#include <gtest/gtest.h>

#include <random>

#include "BlastPixels.h"
#include "combat/core/Projectile.h"
#include "combat/enemies/Enemy.h"
#include "combat/hazards/Explosive.h"
#include "combat/spots/EnemySpot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "engine/sdk/Sdk.h"
#include "foundation/TransformExtensions.h"
#include "level/modifiers/ShootingMod.h"
#include "support/GameBoot.h"
#include "support/WindowTest.h"

namespace {

using namespace engine;
using testsupport::BlastPixels;

class BarrelPatternWindowTest : public testsupport::WindowTest<> {
protected:
    // At the game's own screen size, so the frame fills the shot.
    BarrelPatternWindowTest() : WindowTest(1080, 1920, "barrel-pattern") {}
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
    void TearDown() override {
        WindowTest::TearDown();
        Sdk::Shutdown();
    }
};

TEST_F(BarrelPatternWindowTest, TheShotBarrelTakesTheRowAndSetsOffTheOthers) {
    Engine engine{Engine::Settings{SLOWMO_ASSET_DIR}};
    testsupport::StartGame();
    Instantiate(Resources::Load<Template>("Prefabs/GameResources"));
    GameObject& eye = GameObject::Create("Main Camera");
    eye.GetTransform().SetPosition({11.0f, 3.0f, -15});
    eye.GetTransform().LookAt({12.0f, 1.2f, 0});
    eye.AddComponent<Camera>().backgroundColor = {0.18f, 0.24f, 0.36f, 1};
    GameObject::Create("Sun").AddComponent<Light>();

    const auto made = Resources::Load<Template>("Prefabs/Patterns/Default/random/p_hz_barrels_1");
    ASSERT_TRUE(made);
    GameObject* pattern = Instantiate(made.get());
    ASSERT_TRUE(pattern);
    ShootingMod* window_ = pattern->GetComponentInChildren<ShootingMod>();
    ASSERT_TRUE(window_);
    std::mt19937 seed(7);
    std::vector<Ref<Enemy>> row;
    for (ShootingMod::Target& target : window_->threats) {
        auto* spot = dynamic_cast<EnemySpot*>(target.data.spot.Get());
        ASSERT_TRUE(spot);
        spot->Create(seed);
        if (Enemy* enemy = spot->GetEnemy()) row.emplace_back(enemy);
    }
    ASSERT_EQ(row.size(), 3u);
    int barrels = 0;
    for (Explosive* barrel : pattern->GetComponentsInChildren<Explosive>()) barrels += barrel->KindName() == "Explosive";
    ASSERT_EQ(barrels, 3);
    int exploded = 0;
    const Subscription counting = Explosive::OnExploded.Subscribe([&](Explosive*) { ++exploded; });

    Frames(engine, 3);
    auto before = Shot("before");
    ASSERT_TRUE(before);
    const int standing_ = BlastPixels(*before);  // the crates' wood is near the blast's colour
    auto spine = [&] { return TransformExtensions::FindDeepChild(row[1]->GetTransform(), "Spine_2")->Position(); };
    ASSERT_TRUE(TransformExtensions::FindDeepChild(row[1]->GetTransform(), "Spine_2"));
    const Vector3 standing = spine();

    // The barrel in the line takes the hero's bullet.
    Explosive* first = pattern->GetTransform().Find("Window/Hazards/Barrel1")->GetGameObject().GetComponent<Explosive>();
    GameObject& bullet = GameObject::Create("Bullet");
    bullet.GetTransform().SetPosition({0, -50, 0});
    first->OnHit(bullet.AddComponent<Projectile>());
    Frames(engine, 9);  // the first blast and the chain's next link
    auto mid = Shot("chain");
    ASSERT_TRUE(mid);
    EXPECT_GT(BlastPixels(*mid), standing_ + 1500) << "blasts on screen";
    Frames(engine, 20);
    EXPECT_EQ(exploded, 3) << "the chain ran to its end";
    for (const Ref<Enemy>& enemy : row) EXPECT_FALSE(enemy.Get() && enemy->IsAlive()) << "the row is down";
    EXPECT_GT(glm::distance(standing, spine()), 0.3f) << "the bodies are thrown";
    Shot("thrown");
}

}  // namespace
