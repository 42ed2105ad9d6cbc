// The debug tools: the panel's world step stops at world 0 and still restarts, the two shop
// switches exclude each other and say so in the status texts, the frame counter's bands, and a
// screenshot name that a 12-hour clock would repeat.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Text.h"
#include "foundation/Debugger.h"
#include "foundation/Var.h"
#include "game/DebugUI.h"
#include "game/Gameplay.h"
#include "level/patterns/Level.h"
#include "support/GameBoot.h"

namespace {

using engine::GameObject;

// Fixture that boots a fresh game for each test. `engine_` is a member, so it exists before the
// constructor body calls StartGame and is destroyed only after the destructor body has reset the
// debug switches and shut the SDK down. Keep that order if set-up or clean-up is added.
class DebugToolsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
    DebugToolsTest() { testsupport::StartGame(); }
    ~DebugToolsTest() override {
        Debugger::ResetStatics();
        engine::Sdk::Shutdown();
    }
    // A panel that outlives the restarts its buttons make.
    DebugUI& Panel() {
        GameObject& panel = GameObject::Create("DebugUI");
        engine::DontDestroyOnLoad(panel);
        auto& ui = panel.AddComponent<DebugUI>();
        // Both labels are created under the panel's transform, so they belong to the object that
        // is kept across scene loads.
        ui.shopText = &GameObject::Create("Shop", &panel.GetTransform()).AddComponent<engine::Text>();
        ui.slotsText = &GameObject::Create("Slots", &panel.GetTransform()).AddComponent<engine::Text>();
        return ui;
    }
    engine::Engine engine_{engine::Engine::Settings{SLOWMO_ASSET_DIR, true}};
};

TEST_F(DebugToolsTest, ThePreviousWorldStopsAtTheFirstAndStillRestarts) {
    DebugUI& ui = Panel();
    Var::SetWorld(1);
    ui.PrevWorld();
    EXPECT_EQ(Var::GetWorld(), 0);
    // The restart asked for by the button is given three frames to finish before the scene's
    // controller is looked up.
    for (int i = 0; i < 3; ++i) engine_.Step(1.0f / 60);
    ASSERT_NE(Gameplay::Instance(), nullptr) << "the game scene was loaded";
    ui.PrevWorld();
    EXPECT_EQ(Var::GetWorld(), 0) << "never below the first world";
    engine_.Step(1.0f / 60);
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Gameplay") << "restarted all the same";
}

TEST_F(DebugToolsTest, TheShopSwitchesExcludeEachOtherAndTheLevelSeesThem) {
    DebugUI& ui = Panel();
    ui.ToggleShop();
    EXPECT_TRUE(Level::addShop);
    EXPECT_EQ(ui.shopText.Get()->text, "SHOP: <color=green>Enabled</color> <color=red>(forced on)</color> ");
    ui.ToggleSlots();
    EXPECT_TRUE(Debugger::addSkinShop);
    EXPECT_FALSE(Debugger::addShop) << "the skins shop turns the shop off";
    EXPECT_EQ(ui.shopText.Get()->text, "SHOP: <color=red>Disabled</color> <color=green>(usual logic)</color> ");
    EXPECT_EQ(ui.slotsText.Get()->text, "SLOTS: <color=green>Enabled</color> <color=red>(forced on)</color>");
    // At this point the shop is off and the skins shop on, so one press has to change both flags.
    // The result is read through Level, where line-up of the two classes is also checked.
    ui.ToggleShop();
    EXPECT_FALSE(Level::addSkinShop) << "and the other way about";
}

TEST_F(DebugToolsTest, TheFrameCounterSamplesBandsOnlyWhileALevelRuns) {
    GameObject& object = GameObject::Create("Fps");
    auto& label = object.AddComponent<engine::Text>();
    auto& counter = object.AddComponent<Utils::FpsCounterUi>();
    bool running = false;
    Utils::FpsCounterUi::levelStarted = [&] { return running; };
    // Steps slightly more than one second at the given rate: for 30 that is 31 frames of 1/30 s,
    // about 1.03 s. The extra frame keeps rounding from leaving the second incomplete.
    auto secondAt = [&](float fps) {
        for (int i = 0; i < int(fps) + 1; ++i) engine_.Step(1.0f / fps);
    };
    secondAt(30);
    EXPECT_FALSE(label.Enabled()) << "off until the switch";
    Debugger::fps = true;
    secondAt(30);
    EXPECT_TRUE(label.Enabled());
    EXPECT_EQ(counter._totalSamples, 0) << "before the level starts: the figure only";
    EXPECT_EQ(label.text.substr(0, 2), "30");
    running = true;
    for (float fps : {120.0f, 55.0f, 25.0f, 5.0f}) secondAt(fps);
    EXPECT_EQ(counter._totalSamples, 4);
    // The 120 and 55 seconds share band 5, the 25 one is in band 2 and the 5 one in band 0.
    EXPECT_EQ(counter._samples[5], 2) << "above 59.9 falls into the top band";
    EXPECT_EQ(counter._samples[2], 1);
    EXPECT_EQ(counter._samples[0], 1);
    // Each of the four samples weighs 25 percent, so bands 0 to 5 read 25, 0, 25, 0, 0 and 50.
    // `rfind` from position 0 tests only the start of the label.
    EXPECT_EQ(label.text.rfind("25 0 25 0 0 50 ", 0), 0u) << label.text;
}

TEST(ScreenshotNameTest, UsesA24HourClock) {
    std::tm morning{}, evening{};
    morning.tm_mday = evening.tm_mday = 7;
    // tm_mon counts from 0 and tm_year from 1900, so 2 is printed as 03 and 126 as 2026.
    morning.tm_mon = evening.tm_mon = 2;
    morning.tm_year = evening.tm_year = 126;
    morning.tm_hour = 9;
    evening.tm_hour = 21;
    EXPECT_EQ(SimpleScreenshot::FileName(morning), "Screenshot_07-03-2026-09-00-00.png");
    EXPECT_EQ(SimpleScreenshot::FileName(evening), "Screenshot_07-03-2026-21-00-00.png");
}

}  // namespace
