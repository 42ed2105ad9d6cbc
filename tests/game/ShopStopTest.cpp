// A shop on the hero's path, in the real game scene: the controller's object carries the tag
// "GameController" the shop looks for, so its start reaches the money header and wakes its button.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Selectable.h"
#include "game/Gameplay.h"
#include "level/hero/Player.h"
#include "level/modifiers/ShopMod.h"
#include "screens/UIController.h"
#include "screens/UIHeader.h"
#include "support/GameBoot.h"

namespace {

TEST(ShopStopTest, TheShopsStartWakesTheMoneyHeaderInTheGameScene) {
    testsupport::RegisterGameComponents();
    engine::Engine engine(engine::Engine::Settings{SLOWMO_ASSET_DIR, true});
    testsupport::StartGame();
    engine::SceneManager::LoadScene("Gameplay");
    engine.Step(1.0f / 60);
    Gameplay* gameplay = Gameplay::Instance();
    ASSERT_NE(gameplay, nullptr);
    EXPECT_EQ(engine::GameObject::FindWithTag("GameController"), &gameplay->GetGameObject());

    UIHeader* money = UIController::Instance()->GetHeader(Headers::Money);
    ASSERT_NE(money, nullptr);
    auto& button = engine::GameObject::Create("Add", &money->GetTransform()).AddComponent<engine::Button>();
    button.SetInteractable(false);
    auto& shop = engine::GameObject::Create("Shop").AddComponent<ShopMod>();
    engine.Step(1.0f / 60);
    shop.OnStart(gameplay->GetPlayer());
    EXPECT_TRUE(button.IsInteractable());
    engine::Sdk::Shutdown();
}

}  // namespace
