// The SDK facade: the delivered record at start-up, adverts as the SDK answers them, the click
// event's form and the localised-text lookup.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitApp.h"
#include "foundation/VorlixKitLocalizedUIText.h"

namespace {

namespace fs = std::filesystem;

// The tests call the static kit facade against a real SDK and read back what it recorded or
// answered, running frames where an answer needs them. The game configuration and the SDK are
// shared by the whole process, so TearDown shuts the SDK down and puts a default record back; the
// start-up test relies on that when it checks the defaults before init. The folder exists only in
// tests that deliver a configuration.
class VorlixKitTest : public testing::Test {
protected:
    // A key set in the environment could otherwise show up in AppKey, which the start-up test
    // expects to be empty.
    void SetUp() override { unsetenv("SLOWMO_SDK_APP_KEY"); }
    void TearDown() override {
        engine::Sdk::Shutdown();
        VorlixKit::SetGameConfig(VorlixKitGameConfig{});
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    fs::path WriteRemoteConfig(const std::string& text) {
        folder_ = fs::temp_directory_path() / ("slowmo-kit-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        std::ofstream(folder_ / "remote.json") << text;
        return folder_ / "remote.json";
    }
    void Step(float seconds) {
        // Adding a half rounds to the nearest frame, so a product just below a whole number does
        // not lose one: 0.1 s gives 6 frames and 1 s gives 60.
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) engine_.Step(1.0f / 60);
    }

    engine::Engine engine_;
    fs::path folder_;
};

TEST_F(VorlixKitTest, InitTakesTheDeliveredSettingsOverTheDefaults) {
    engine::SdkSettings settings;
    // The delivery is partial on purpose. An unknown key must not stop the known ones from being
    // taken, and first_shop_appear_level, which is absent, must keep its default of 6.
    settings.remoteConfigFile =
        WriteRemoteConfig(R"({"game_settings": {"shop_cooldown": 6, "boss_lives": "1,2", "unknown": 1}})");
    engine::Sdk::Start(settings);
    EXPECT_EQ(VorlixKit::gameConfig().shop_cooldown, 4) << "before the start the record holds the defaults";
    VorlixKitApp::init();

    EXPECT_EQ(VorlixKit::gameConfig().shop_cooldown, 6);
    EXPECT_EQ(VorlixKit::gameConfig().boss_lives, "1,2");
    EXPECT_EQ(VorlixKit::gameConfig().first_shop_appear_level, 6);
    EXPECT_EQ(VorlixKit::GameConfigSnapshot()->shop_cooldown, 6);
    EXPECT_EQ(VorlixKitApp::AppKey(), "") << "no key is built in";

    // init fills the record before it returns, but the kit reports itself initialised only after
    // frames have run.
    EXPECT_FALSE(VorlixKit::isInitialized());
    Step(1.0f);
    EXPECT_TRUE(VorlixKit::isInitialized());
    EXPECT_FLOAT_EQ(VorlixKit::initializedProgress(), 1.0f);
}

TEST_F(VorlixKitTest, AdvertCallbacksRunOnceAsTheSdkAnswers) {
    engine::Sdk& sdk = engine::Sdk::Start({});

    sdk.SetAdPolicy(engine::AdPolicy::ClosedEarly);
    // The list keeps both the number of calls and their values, so comparing it with a single
    // false also rules out a second call.
    std::vector<bool> rewarded;
    VorlixKit::showRewarded(VorlixKitApp::AD_REWARDED_SKIP_LEVEL, [&](bool earned) { rewarded.push_back(earned); });
    Step(1.0f);
    EXPECT_EQ(rewarded, std::vector<bool>{false});

    sdk.SetAdPolicy(engine::AdPolicy::Unavailable);
    // The counter spans both interstitials. The refused one must not run its callback, at once or
    // later, or the final count would be 2 instead of 1.
    int closed = 0;
    EXPECT_FALSE(VorlixKit::showInterstitial(VorlixKitApp::AD_INTERSTITIAL_PAUSE_HOME, [&] { ++closed; }, 0));
    EXPECT_FALSE(VorlixKit::isRewardedAvailable(VorlixKitApp::AD_REWARDED_CLAIM_X5));

    sdk.SetAdPolicy(engine::AdPolicy::Watched);
    EXPECT_TRUE(VorlixKit::showInterstitial(VorlixKitApp::AD_INTERSTITIAL_LEVEL_FAILED, [&] { ++closed; }, 0));
    Step(1.0f);
    EXPECT_EQ(closed, 1);
}

TEST_F(VorlixKitTest, ClickIsTheTwoTextEventNamedAfterTheScreen) {
    engine::Sdk& sdk = engine::Sdk::Start({});
    VorlixKit::trackClick("settings", "privacy");
    VorlixKit::trackEvent("menu_button_clicked", 1250, "play", "menu");
    ASSERT_EQ(sdk.Analytics().Events().size(), 2u);
    // The reference is taken after both events are tracked, so a growing list cannot move the
    // event under it.
    const engine::AnalyticsEvent& click = sdk.Analytics().Events()[0];
    EXPECT_EQ(click.kind, "event");
    EXPECT_EQ(click.name, "settings");
    // The whole object is compared, so an extra value1 or text2 on a click would fail here.
    EXPECT_EQ(click.params, (engine::Json{{"text1", "privacy"}}));
    EXPECT_EQ(sdk.Analytics().Events()[1].params, (engine::Json{{"value1", 1250}, {"text1", "play"}, {"text2", "menu"}}));
}

TEST_F(VorlixKitTest, SafeGetTextFallsBackOnUnusableTexts) {
    // In this raw string the JSON parser turns the doubled backslash into one, so the table holds
    // a backslash and the letter n. SafeGetText makes a line break of that pair.
    engine::Sdk::Start({}).AddTexts(engine::Json::parse(R"({"English": {
        "n_day": "{0} DAYS", "two_lines": "TAP\\nTO PLAY", "empty": "", "self": "self"}})"));
    struct Case {
        const char* key;
        const char* fallback;
        const char* expected;
    };
    // A text is unusable when it is missing, empty or equal to its own key. The fallback is
    // returned as given: its backslash and n stay two characters, unlike those of a table text.
    for (const Case& c : {Case{"n_day", "days", "{0} DAYS"}, Case{"two_lines", "x", "TAP\nTO PLAY"},
                          Case{"missing", "TAP\\nHERE", "TAP\\nHERE"}, Case{"empty", "fallback", "fallback"},
                          Case{"self", "fallback", "fallback"}})
        EXPECT_EQ(VorlixKitLocalizedUIText::SafeGetText(c.key, c.fallback), c.expected) << c.key;
}

TEST_F(VorlixKitTest, LocalisedTextsFollowTheTableWhenEnabled) {
    engine::Sdk& sdk = engine::Sdk::Start({});
    sdk.AddTexts(engine::Json::parse(R"({"English": {"play": "TAP\\nTO PLAY", "blank": ""},
                                         "German": {"play": "SPIELEN"}})"));
    auto label = [](const char* code) -> engine::Text& {
        engine::GameObject& object = engine::GameObject::CreateWith<engine::RectTransform>(code);
        engine::Text& text = object.AddComponent<engine::Text>();
        text.text = "authored";
        text.resizeTextForBestFit = true;
        text.resizeTextMaxSize = 32;
        // stringCode is set after AddComponent has returned, so a lookup with the right code can
        // happen only later, in the frames stepped below.
        object.AddComponent<VorlixKitLocalizedUIText>().stringCode = code;
        return text;
    };
    engine::Text& play = label("play");
    engine::Text& blank = label("blank");
    engine::Text& missing = label("");
    Step(0.1f);
    EXPECT_EQ(play.text, "TAP\nTO PLAY");
    EXPECT_EQ(blank.text, "authored");
    EXPECT_EQ(missing.text, "authored");
    const auto* localiser = play.GetComponent<VorlixKitLocalizedUIText>();
    // The localiser took both values over from the Text component, where the label helper had set
    // them.
    EXPECT_TRUE(localiser->useBestFit);
    EXPECT_EQ(localiser->bestFitMax, 32);

    sdk.SetLanguage("German");
    // Switching the object off and on makes the localiser read the table again. No frame runs in
    // between, so the new text is in place as soon as SetActive(true) returns.
    play.GetGameObject().SetActive(false);
    play.GetGameObject().SetActive(true);
    EXPECT_EQ(play.text, "SPIELEN");
}

}  // namespace
