// The shipped game scene: its panels, headers and texts register, the home panel opens with the
// scene, the back key walks home -> leave question -> its "no", and a restart through the fader
// rebuilds the screens while the persistent objects stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderComponents.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/UIComponents.h"
#include "foundation/GameResources.h"
#include "game/Game.h"
#include "game/Gameplay.h"
#include "screens/UIController.h"
#include "screens/UIExit.h"
#include "foundation/UIFader.h"

namespace {

class GameSceneTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Sdk::Start({});
        engine::RegisterUIComponents();
        engine::RegisterAnimComponents();
        engine::RegisterRenderComponents();
        game::RegisterComponents();
        engine::SceneManager::LoadScene("Gameplay");
        Step();
        ui_ = UIController::Instance();
        ASSERT_TRUE(ui_);
    }
    void TearDown() override { engine::Sdk::Shutdown(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(1.0f / 60);
    }
    bool Shown(UI id) const { return ui_->GetPanel<UIPanel>(id)->GetGameObject().ActiveSelf(); }
    std::vector<std::string> Screens() const {
        std::vector<std::string> names;
        for (const auto& e : engine::Sdk::Instance().Analytics().Events())
            if (e.kind == "screen") names.push_back(e.name);
        return names;
    }

    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR, true}};
    UIController* ui_ = nullptr;
};

TEST_F(GameSceneTest, ScreensRegisterAndTheBackKeyWalksThem) {
    for (UI id : {UI::Gameplay, UI::QuitGame, UI::Back}) EXPECT_NE(ui_->GetPanel<UIPanel>(id), nullptr) << EnumName(id);
    EXPECT_NE(ui_->GetPanel<UIExit>(UI::QuitGame), nullptr);
    EXPECT_NE(ui_->GetPanel<UIExit>(UI::Back), nullptr);
    EXPECT_EQ(ui_->texts.size(), 3u);
    EXPECT_NE(ui_->GetHeader(Headers::Money), nullptr);
    EXPECT_EQ(Screens(), std::vector<std::string>{"gameplay"});

    Step(10);  // past the game's ready delay: before it the back key does nothing
    engine::Input::BackKeyPressed();
    Step();
    EXPECT_TRUE(Shown(UI::Back)) << "at home the back key asks whether to leave";
    engine::Input::BackKeyPressed();
    Step();
    EXPECT_FALSE(Shown(UI::Back)) << "the question's back button presses its no";
    EXPECT_FALSE(UIExit::quitRequested);
}

TEST_F(GameSceneTest, RestartRebuildsTheScreensAndKeepsThePersistentObjects) {
    UIFader* fader = UIFader::Instance();
    GameResources* catalogue = GameResources::Instance();
    ASSERT_TRUE(fader);
    ASSERT_TRUE(catalogue);
    const auto oldUi = ui_->Id();  // the new controller may reuse the old one's memory, never its id
    Gameplay::Restart(false);
    Gameplay::Restart(false);  // a second press while the first is pending changes nothing
    Step(30);
    ASSERT_NE(UIController::Instance(), nullptr);
    EXPECT_NE(UIController::Instance()->Id(), oldUi) << "a new scene, a new panel system";
    EXPECT_EQ(UIFader::Instance(), fader);
    EXPECT_EQ(GameResources::Instance(), catalogue);
    EXPECT_FALSE(fader->start) << "the fader has cleared in the new scene";
    EXPECT_EQ(Screens(), (std::vector<std::string>{"gameplay", "gameplay"}));
}

}  // namespace
