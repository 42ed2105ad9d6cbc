// Reward tokens as a player sees them, in a real window on a private X server: coins and gems pop
// up over the scene and fly to the currency header. Screenshots mid-flight and settled go to the
// temporary folder (SLOWMO_SHOT_DIR when set). Skipped where Xvfb is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "combat/indicators/IndicatorComponents.h"
#include "combat/pickups/PickupComponents.h"
#include "combat/tokens/FlyingTokens.h"
#include "combat/tokens/TokenComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "foundation/Var.h"
#include "screens/UIController.h"
#include "screens/header/UICurrencyHeader.h"
#include "screens/widgets/WidgetComponents.h"
#include "support/WindowTest.h"

namespace {

using namespace engine;

class RewardTokensWindowTest : public testsupport::WindowTest<> {
protected:
    RewardTokensWindowTest() : WindowTest(540, 960, "tokens") {}
    static void SetUpTestSuite() {
        RegisterUIComponents();
        RegisterRenderComponents();
        RegisterWidgetComponents();
        RegisterIndicatorComponents();
        RegisterPickupComponents();
        RegisterTokenComponents();
    }
    void SetUp() override {
        ResetIndicatorStatics();
        ResetTokenStatics();
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        ResetWidgetStatics();
        ResetIndicatorStatics();
        ResetTokenStatics();
    }
};

// Pixels near `colour` (any brightness of its hue, lit or in shade) in the window's rows [y0, y1).
int CountNear(const Texture& shot, Color colour, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < 540; ++x) {
            const Color p = shot.GetPixel(x, y);
            const float scale = std::max(p.r, std::max(p.g, p.b));
            if (scale < 0.25f) continue;
            n += glm::distance(Vector3(p) / scale, Vector3(colour) / std::max(colour.r, std::max(colour.g, colour.b))) < 0.2f;
        }
    return n;
}

TEST_F(RewardTokensWindowTest, CoinsAndGemsFlyUpToTheHeaderAndTheCountersEndOnTheStoredAmounts) {
    LogCapture log;
    Engine engine{Engine::Settings{SLOWMO_ASSET_DIR}};
    GameObject& eye = GameObject::Create("Main Camera");
    eye.AddComponent<Camera>().backgroundColor = {0.18f, 0.24f, 0.36f, 1};
    GameObject& root = GameObject::CreateWith<RectTransform>("Canvas");
    root.SetActive(false);
    root.AddComponent<Canvas>().UpdatePlacement();
    root.AddComponent<UIController>();
    GameObject* built = Instantiate(Resources::Load<Template>("Prefabs/UI/CurrencyHeader"), &root.GetTransform());
    ASSERT_TRUE(built) << log.Text();
    root.SetActive(true);
    auto* header = built->GetComponent<UICurrencyHeader>();
    ASSERT_TRUE(header);
    Var::SetMoney(100);
    Var::SetGems(5);
    Frames(engine, 2);
    // The paying screen credits first, then starts the flights.
    Var::AddMoney(250);
    Var::AddGems(12);
    FlyingCash::Spawn(250, 25, 10, 0.5f, 1);
    FlyingGem::Spawn(12, 12, 12, 0.5f, 1);
    Frames(engine, 40);  // 0.67 s: popped in and on their way
    auto mid = Shot("flying");
    ASSERT_TRUE(mid);
    const Color coin{1.0f, 0.78f, 0.15f, 1}, gem{0.2f, 0.85f, 0.3f, 1};
    EXPECT_GT(CountNear(*mid, coin, 100, 820), 150) << "coins on their way, below the header";
    EXPECT_GT(CountNear(*mid, gem, 100, 820), 60) << "gems on their way";
    EXPECT_LT(header->money->_count, 350);
    Frames(engine, 300);  // 5 s: every token arrived
    auto settled = Shot("arrived");
    ASSERT_TRUE(settled);
    EXPECT_EQ(header->money->_count, 350);
    EXPECT_EQ(header->gems->_count, 17);
    EXPECT_EQ(FlyingCash::activeFlocks, 0);
    EXPECT_EQ(FlyingGem::activeFlocks, 0);
    EXPECT_LT(CountNear(*settled, gem, 100, 820), 10) << "nothing left in flight";
}

}  // namespace
