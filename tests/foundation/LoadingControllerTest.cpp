// The loading screen stepped frame by frame: when the configuration parse starts and on which
// thread, when the game scene may activate, the progress bar, a failing parse and the pause time.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "foundation/LoadingController.h"
#include "foundation/VorlixKit.h"

namespace {

constexpr float kDt = 1.0f / 60;

struct Case {
    const char* name;
    std::optional<float> sdkReadyAt;  // none: the SDK never starts
    int asyncParse;                   // remote load_configs_async
    float consentClosesAt;
    bool parseThrows = false;
    // Expected: the parse starts then, and the game scene activates then (seconds of frame time).
    float parseAt = 0;
    float activeAt = 0;
};

class LoadingControllerTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        saved_ = LoadingController::parseConfig;
        engine::SceneManager::Register("Game", [](engine::Scene&) { engine::GameObject::Create("GameRoot"); });
        engine::SceneManager::Register("Load", [this](engine::Scene&) {
            engine::GameObject& bar = engine::GameObject::Create("Bar");
            fill_ = &bar.AddComponent<engine::Image>();
            consent_ = &engine::GameObject::Create("Consent");
            engine::GameObject& holder = engine::GameObject::Create("Loading");
            LoadingController& controller = holder.AddComponent<LoadingController>();
            controller.sceneName = "Game";
            controller.fill_image = fill_;
            controller.vorlixkit_gdpr_ui = consent_;
            controller_ = &controller;
        });
    }
    void TearDown() override {
        LoadingController::parseConfig = saved_;
        engine::Sdk::Shutdown();
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
    }

    void Boot(const Case& c) {
        VorlixKitGameConfig config;
        config.load_configs_async = c.asyncParse;
        VorlixKit::SetGameConfig(config);
        engine::SdkSettings settings;
        settings.initSeconds = c.sdkReadyAt.value_or(1);
        engine::Sdk::Start(settings);
        if (c.sdkReadyAt) engine::Sdk::Instance().Init();
        LoadingController::parseConfig = [this, throws = c.parseThrows] {
            parseThread_ = std::this_thread::get_id();
            if (throws) throw std::runtime_error("bad record");
        };
        engine::SceneManager::LoadScene("Load");
    }
    float Now() const { return float(engine::Time::FrameCount()) * kDt; }

    std::function<void()> saved_;
    engine::Engine engine_;
    engine::Image* fill_ = nullptr;
    engine::GameObject* consent_ = nullptr;
    engine::Ref<LoadingController> controller_;
    std::optional<std::thread::id> parseThread_;
};

TEST_P(LoadingControllerTest, ParseAndActivationWaitForTheirConditions) {
    const Case& c = GetParam();
    engine::LogCapture log;
    Boot(c);
    std::optional<float> parsedAt, activeAt;
    // Read within the frame, before the frame's end replaces the loading scene.
    const engine::Subscription watch = engine_.OnTweens.Subscribe([&] {
        LoadingController* controller = controller_.Get();
        if (!controller) return;
        if (!parsedAt && controller->threadIsRunning) parsedAt = Now();
        EXPECT_FLOAT_EQ(fill_->FillAmount(), std::clamp(0.5f * controller->progressScene +
                                                            0.5f * controller->progressVorlixKit, 0.0f, 1.0f));
    });
    for (int frame = 0; frame < 8 * 60 && !activeAt; ++frame) {
        if (Now() >= c.consentClosesAt - 1e-4f) consent_->SetActive(false);
        engine_.Step(kDt);
        if (engine::SceneManager::ActiveScene().Name() == "Game") activeAt = Now();
    }
    ASSERT_TRUE(parsedAt);
    ASSERT_TRUE(activeAt);
    EXPECT_NEAR(*parsedAt, c.parseAt, 1.5f * kDt);
    EXPECT_NEAR(*activeAt, c.activeAt, 1.5f * kDt);
    ASSERT_TRUE(parseThread_);
    EXPECT_EQ(*parseThread_ != std::this_thread::get_id(), c.asyncParse == 1) << "worker thread iff async";
    EXPECT_EQ(log.Contains("configuration parse failed", engine::LogLevel::Error), c.parseThrows);
    // A wait that runs out is said once, however many frames the loading takes after it.
    std::size_t warnings = 0;
    for (std::size_t at = 0; (at = log.Text().find("the SDK has not started", at)) != std::string::npos; ++at) ++warnings;
    EXPECT_EQ(warnings, c.sdkReadyAt ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, LoadingControllerTest,
    testing::Values(
        // The parse starts once the SDK has started; activation then waits for the consent screen.
        Case{"SdkAt2sAsync", 2.0f, 1, 3.0f, false, 2.0f, 3.0f},
        Case{"SdkAt2sSync", 2.0f, 0, 3.0f, false, 2.0f, 3.0f},
        // Consent already closed: activation in the frame the parse is done.
        Case{"SdkAt2sConsentEarly", 2.0f, 1, 0.5f, false, 2.0f, 2.0f},
        // An SDK that never starts costs the 5 s cap, then everything goes on.
        Case{"SdkNeverAsync", std::nullopt, 1, 1.0f, false, 5.0f, 5.0f},
        Case{"SdkNeverSync", std::nullopt, 0, 1.0f, false, 5.0f, 5.0f},
        // A parse that throws is logged; loading goes on with what was parsed.
        Case{"ParseThrowsAsync", 1.0f, 1, 0.2f, true, 1.0f, 1.0f},
        Case{"ParseThrowsSync", 1.0f, 0, 0.2f, true, 1.0f, 1.0f}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_F(LoadingControllerTest, BarIsHalfTheHeldSceneWithoutSdkProgressAndPausesCountAsBackground) {
    Boot(Case{"", std::nullopt, 1, 0.0f});
    for (int i = 0; i < 10; ++i) engine_.Step(kDt);
    // A held load stops at 0.9: half of that, and nothing from the SDK.
    EXPECT_FLOAT_EQ(fill_->FillAmount(), 0.45f);
    ASSERT_TRUE(controller_);
    EXPECT_TRUE(controller_->sceneLoaded);

    const float before = LoadingController::timeInBackground;
    engine_.SetPaused(true);
    engine::Time::AdvanceFakeClock(30);
    engine_.SetPaused(false);
    EXPECT_NEAR(LoadingController::timeInBackground - before, 30, 1e-3);
    engine_.Step(kDt);
    EXPECT_NEAR(LoadingController::timeInBackground - before, 30 + kDt, 1e-3) << "a loaded scene's wait counts too";
}

}  // namespace
