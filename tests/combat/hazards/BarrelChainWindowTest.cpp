// A row of the shipped barrels going off one after another, drawn in a real window: the blasts are
// on screen while the chain runs and gone once it ended. Screenshots go to SLOWMO_SHOT_DIR when set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "BlastPixels.h"
#include "combat/core/Projectile.h"
#include "combat/hazards/Explosive.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "engine/sdk/Sdk.h"
#include "support/GameBoot.h"
#include "support/WindowTest.h"

namespace {

using namespace engine;
using testsupport::BlastPixels;

class BarrelChainWindowTest : public testsupport::WindowTest<> {
protected:
    BarrelChainWindowTest() : WindowTest(540, 960, "barrels") {}
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
    void TearDown() override {
        WindowTest::TearDown();
        Sdk::Shutdown();
    }
};

TEST_F(BarrelChainWindowTest, TheBlastsRunAlongTheRowAndClear) {
    Engine engine{Engine::Settings{SLOWMO_ASSET_DIR}};
    testsupport::StartGameInWindow();
    GameObject& eye = GameObject::Create("Main Camera");
    eye.GetTransform().SetPosition({0, 1.5f, -9});
    eye.AddComponent<Camera>().backgroundColor = {0.18f, 0.24f, 0.36f, 1};
    GameObject::Create("Sun").AddComponent<Light>();
    const auto barrel = Resources::Load<Template>("Prefabs/Hazards/Barrel");
    ASSERT_TRUE(barrel);
    std::vector<Explosive*> row;
    for (int i = 0; i < 4; ++i) {
        GameObject* o = Instantiate(barrel.get());
        o->GetTransform().SetPosition({-2.25f + 1.5f * float(i), 0, 0});
        row.push_back(o->GetComponent<Explosive>());
    }
    Frames(engine, 2);
    auto before = Shot("before");
    ASSERT_TRUE(before);
    EXPECT_LT(BlastPixels(*before), 50) << "no blast yet";
    row[0]->OnHit(0.0f);
    Frames(engine, 8);  // the first two have gone off
    auto mid = Shot("chain");
    ASSERT_TRUE(mid);
    EXPECT_GT(BlastPixels(*mid), 2000) << "blasts on screen";
    Frames(engine, 200);
    auto after = Shot("after");
    ASSERT_TRUE(after);
    EXPECT_LT(BlastPixels(*after), 50) << "the effects are removed";
}

}  // namespace
