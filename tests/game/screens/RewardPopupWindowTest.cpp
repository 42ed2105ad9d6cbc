// The reward popup as a player sees it, over the shipped game scene in a real window: a gun prize
// shows the gun's model in its box, and an outfit prize the dressed hero. Screenshots go to
// SLOWMO_SHOT_DIR when set. Skipped where Xvfb is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "combat/tokens/UIWeeklyEventRewardPopup.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "engine/sdk/Sdk.h"
#include "support/GameBoot.h"
#include "support/WindowTest.h"

namespace {

using namespace engine;
using RewardData = UIWeeklyEventReward::RewardData;
using Kind = UIWeeklyEventReward::RewardType;

class RewardPopupWindowTest : public testsupport::WindowTest<> {
protected:
    RewardPopupWindowTest() : WindowTest(540, 960, "reward-popup") {}
    void TearDown() override {
        WindowTest::TearDown();
        Sdk::Shutdown();
    }
};

// Pixels of the box around the window's point (x, y from the top-left) that differ from the
// popup panel's plain colour, sampled at (x0, y0): what the model drew there.
int ModelPixels(const Texture& shot, int cx, int cy, int half) {
    const Color panel = shot.GetPixel(cx - half + 4, cy - half + 4);
    int n = 0;
    for (int y = cy - half; y < cy + half; ++y)
        for (int x = cx - half; x < cx + half; ++x) {
            const Color p = shot.GetPixel(x, y);
            n += std::abs(p.r - panel.r) + std::abs(p.g - panel.g) + std::abs(p.b - panel.b) > 0.15f;
        }
    return n;
}

TEST_F(RewardPopupWindowTest, AGunPrizeShowsItsModelAndAnOutfitPrizeTheHero) {
    Engine engine{Engine::Settings{SLOWMO_ASSET_DIR}};
    testsupport::StartGameInWindow();
    SceneManager::LoadScene("Gameplay");
    Frames(engine, 2);
    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    GameObject* built = Instantiate(Resources::Load<Template>("Prefabs/UI/RewardPopup"), &canvas->GetTransform());
    ASSERT_NE(built, nullptr);
    auto* popup = built->GetComponent<UIWeeklyEventRewardPopup>();
    ASSERT_NE(popup, nullptr);
    popup->autoSetTitle = false;
    popup->OverrideTitleText("NEW GUN!");
    popup->ShowForReward(RewardData(Kind::WEAPON, WeaponType::Akm, 0));
    Frames(engine, 90);
    auto gun = Shot("gun");
    ASSERT_TRUE(gun);
    // The gun's box stands at (0, 120) of the 1080x1920 canvas: (270, 420) of the half-size window.
    EXPECT_GT(ModelPixels(*gun, 270, 420, 120), 2000) << "the gun's model fills part of its box";

    popup->ShowForReward(RewardData(Kind::OUTFIT, Unlocks::Outfit::Mario, 0));
    Frames(engine, 90);
    auto hero = Shot("hero");
    ASSERT_TRUE(hero);
    EXPECT_GT(ModelPixels(*hero, 270, 420, 120), 2000) << "the hero stands in the box";
}

}  // namespace
