#pragma once
// The shipped game scene booted in process as the program starts it, stepped at 60 fps, with
// taps in the script's coordinates (pixels of the 1080x1920 screen from its bottom-left).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/sdk/Sdk.h"
#include "screens/UIController.h"
#include "support/GameBoot.h"

namespace testsupport {

// The game booted as the program starts it, on the host's own engine, before any scene is loaded:
// a test sets up the save first, then loads the scene it needs.
class GameFixture : public testing::Test {
protected:
    void SetUp() override {
        host_.Start();
        AfterHostStart();
    }
    void TearDown() override { engine::Sdk::Shutdown(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) host_.Step(1.0f / 60);
    }
    void Seconds(float s) { Step(int(s * 60 + 0.5f)); }
    void Tap(float x, float y) {
        engine::Input::FingerDown(0, {x, y});
        Step();
        engine::Input::FingerUp(0, {x, y});
        Step();
    }
    game::Host host_{HostSettings()};
};

class GameSceneFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::SceneManager::LoadScene("Gameplay");
        Step();
        ASSERT_NE(UIController::Instance(), nullptr);
    }

    static UIController& Ui() { return *UIController::Instance(); }
    template <class T> static T& Panel(UI id) {
        T* panel = Ui().GetPanel<T>(id);
        EXPECT_NE(panel, nullptr) << EnumName(id);
        return *panel;
    }
    static bool Shown(UI id) { return Ui().GetPanel<UIPanel>(id)->GetGameObject().ActiveSelf(); }
    static std::vector<std::string> Events(std::string_view kind) {
        std::vector<std::string> names;
        for (const auto& e : engine::Sdk::Instance().Analytics().Events())
            if (e.kind == kind) names.push_back(e.name);
        return names;
    }
};

}  // namespace testsupport
