/*
 * Runs the Sdk singleton against a real Engine and checks what its configuration, adverts,
 * analytics, consent screen, account and texts come to. Sdk::Start takes the options, the engine
 * is stepped by hand, and the SDK's timers and callbacks advance with those steps, so nothing here
 * waits on the wall clock. Several tests call Start repeatedly under one engine and expect each
 * call to apply its own options. The SDK ends with its engine, which is why the fixture controls
 * the engine's lifetime.
 */
#include "engine/sdk/Sdk.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(SLOWMO_TEST_DATA_DIR) / "sdk";

// A game's remote record: what the delivered settings are read into.
struct GameSettings {
    // The initialisers double as expected values: a member the delivery does not set keeps the one
    // written here.
    int max_level = 30;
    float coins_per_kill = 1.5f;
    std::string title = "slowmo";
    ENGINE_FIELDS(max_level, coins_per_kill, title)
};

// Whole seconds, so a stamp taken within the same second equals the reading made before it;
// comparisons therefore have to allow equality.
std::int64_t UnixNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

class SdkTest : public testing::Test {
protected:
    void SetUp() override {
        // Variables from the developer's shell would otherwise reach Start and change the account
        // the tests expect.
        for (const char* name : {"SLOWMO_SDK_APP_KEY", "SLOWMO_SDK_ENDPOINT", "SLOWMO_SDK_ADS"}) unsetenv(name);
    }
    void TearDown() override {
        // The engine goes first, taking the SDK with it, so nothing is still logging into the
        // folder when it is removed.
        engine_.reset();
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    void Step(float seconds) {
        // Adding a half rounds to the nearest frame instead of truncating: 0.9 s gives 54 steps
        // and 0.25 s gives 15.
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) engine_->Step(1.0f / 60);
    }
    // The process id keeps parallel test runs apart. Leftovers are deleted because the analytics
    // file is appended to, and the folder is not created here, so the SDK has to make its own log
    // folder.
    fs::path TempFolder() {
        folder_ = fs::temp_directory_path() / ("slowmo-sdk-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        return folder_;
    }

    // Optional so that a test can destroy the engine midway and build another; by default it
    // exists before SetUp runs.
    std::optional<Engine> engine_{std::in_place};
    fs::path folder_;
};

TEST_F(SdkTest, RemoteConfigOverridesAKeyAndKeepsTheRest) {
    LogCapture log;
    Sdk& sdk = Sdk::Start({.remoteConfigFile = kData / "remote_override.json"});
    GameSettings settings;
    // Reading into a struct that already holds defaults tells the two sources apart: 40 must come
    // from the file, as the struct starts at 30.
    EXPECT_TRUE(FromJson(sdk.GameSettings(), settings));
    EXPECT_EQ(settings.max_level, 40);
    EXPECT_EQ(settings.coins_per_kill, 1.5f);
    EXPECT_EQ(settings.title, "slowmo");
    EXPECT_EQ(sdk.RemoteConfig().runtime.timestamp, 1700000000);
    EXPECT_EQ(sdk.RemoteConfig().runtime.country, "DE");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.Text();
}

TEST_F(SdkTest, BadRemoteConfigLogsOneErrorNamingItAndRunsOnDefaults) {
    struct Case { fs::path file; int errors; };
    const Case cases[] = {
        {"", 0},  // no file: the built-in delivery
        {kData / "broken.json", 1},
        {kData / "settings_not_object.json", 1},
        {kData / "no_such_file.json", 1},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps one case's errors out of the next count.
        LogCapture log;
        // Taken before Start, so that this reading and the later one bracket the stamp the SDK
        // makes for itself.
        const std::int64_t before = UnixNow();
        Sdk& sdk = Sdk::Start({.remoteConfigFile = c.file});
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors) << c.file << "\n" << log.Text();
        if (c.errors) {
            EXPECT_TRUE(log.Contains(c.file.filename().string(), LogLevel::Error)) << log.Text();
        }
        // The fallback is an empty object, not null, so reading it succeeds and changes nothing.
        EXPECT_EQ(sdk.GameSettings(), Json::object()) << c.file;
        GameSettings settings;
        EXPECT_TRUE(FromJson(sdk.GameSettings(), settings));
        EXPECT_EQ(settings.max_level, 30) << c.file;
        EXPECT_GE(sdk.RemoteConfig().runtime.timestamp, before) << c.file;
        EXPECT_LE(sdk.RemoteConfig().runtime.timestamp, UnixNow()) << c.file;
    }
}

// A stamp that does not read costs only itself: the server's settings beside it are kept.
TEST_F(SdkTest, ARuntimeOfTheWrongKindKeepsTheSettingsAndStampsNow) {
    LogCapture log;
    const std::int64_t before = UnixNow();
    Sdk& sdk = Sdk::Start({.remoteConfigFile = kData / "runtime_wrong_type.json"});
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains("timestamp", LogLevel::Error)) << log.Text();
    GameSettings settings;
    EXPECT_TRUE(FromJson(sdk.GameSettings(), settings));
    EXPECT_EQ(settings.max_level, 40);
    EXPECT_GE(sdk.RemoteConfig().runtime.timestamp, before);
    EXPECT_EQ(sdk.RemoteConfig().runtime.country, "FR");  // the member that reads is kept
}

TEST_F(SdkTest, InitProgressReachesOneOverHalfASecondOfUnscaledTime) {
    // At scale 0 scaled time stands still, so progress can only come from unscaled time.
    Time::SetTimeScale(0);  // a paused game still starts its SDK
    Sdk& sdk = Sdk::Start({});
    int initialised = 0;
    Subscription sub = sdk.OnInitialized.Subscribe([&] { ++initialised; });
    Step(0.2f);
    EXPECT_EQ(sdk.InitializedProgress(), 0.0f) << "nothing moves before Init";

    sdk.Init();
    float last = 0;
    int frames = 0;
    // The frame cap stops a stuck SDK from hanging the test; the frame count check below then
    // fails at 100.
    while (!sdk.IsInitialized() && frames < 100) {
        engine_->Step(1.0f / 60);
        ++frames;
        EXPECT_GE(sdk.InitializedProgress(), last);
        last = sdk.InitializedProgress();
    }
    // Half a second at 60 frames a second is 30 frames, with one frame of slack for rounding in
    // the summed steps.
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_EQ(sdk.InitializedProgress(), 1.0f);
    // Running on past the end shows that the event is not raised a second time.
    Step(0.5f);
    EXPECT_EQ(initialised, 1);
}

TEST_F(SdkTest, AdvertsAreAnsweredByPolicyExactlyOnceOnALaterFrame) {
    // Availability and showing are separate expectations: under Failing an advert is reported
    // available, yet the interstitial is not shown and no reward is earned.
    struct Case { AdPolicy policy; bool available; bool interstitialShown; bool rewarded; };
    const Case cases[] = {
        {AdPolicy::Watched, true, true, true},
        {AdPolicy::ClosedEarly, true, true, false},
        {AdPolicy::Failing, true, false, false},
        {AdPolicy::Unavailable, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.policy));
        Sdk& sdk = Sdk::Start({});
        sdk.SetAdPolicy(c.policy);
        EXPECT_EQ(sdk.IsRewardedAvailable("ad_rewarded_skip_level"), c.available);

        int closes = 0;
        EXPECT_EQ(sdk.ShowInterstitial("ad_interstitial_level_failed", [&] { ++closes; }), c.interstitialShown);
        // The callback must not run inside the call that shows the advert.
        EXPECT_EQ(closes, 0);
        Step(1);
        // A refused interstitial reports only through its return value and never calls back.
        EXPECT_EQ(closes, c.interstitialShown ? 1 : 0);

        std::vector<bool> results;
        sdk.ShowRewarded("ad_rewarded_skip_level", [&](bool earned) { results.push_back(earned); });
        EXPECT_TRUE(results.empty());
        Step(1);
        // Unlike the interstitial, a rewarded advert answers even when it could not be shown, with
        // false, so a caller waiting on the callback is not left hanging. Comparing the whole
        // vector also catches a second answer.
        EXPECT_EQ(results, std::vector<bool>{c.rewarded});
    }
}

TEST_F(SdkTest, AnAdvertWhileOneIsShowingIsRefused) {
    Sdk& sdk = Sdk::Start({});
    std::vector<bool> results;
    sdk.ShowRewarded("first", [&](bool earned) { results.push_back(earned); });
    EXPECT_TRUE(sdk.IsShowingAdvert());
    EXPECT_FALSE(sdk.IsRewardedAvailable("second"));
    EXPECT_FALSE(sdk.ShowInterstitial("second", [] { FAIL() << "a refused interstitial never closes"; }));
    sdk.ShowRewarded("third", [&](bool earned) { results.push_back(earned); });
    Step(1);
    // The false belongs to "third" and the true to "first".
    EXPECT_EQ(results, (std::vector<bool>{false, true}));  // the refusal comes first, on the next frame
    EXPECT_FALSE(sdk.IsShowingAdvert());
}

TEST_F(SdkTest, TheEngineQuittingDropsPendingCallbacksAndTheNextEngineGetsAFreshSdk) {
    // Unavailable differs from the default policy, so finding Watched later proves the state was
    // not carried over.
    Sdk::Start({}).SetAdPolicy(AdPolicy::Unavailable);
    int calls = 0;
    // The answer is due on a later frame, so it is still pending when the engine is destroyed.
    Sdk::Instance().ShowRewarded("place", [&](bool) { ++calls; });
    engine_.reset();
    EXPECT_FALSE(Sdk::Exists());
    engine_.emplace();
    // Instance is used here without a Start before it and yields an SDK with default options.
    EXPECT_EQ(Sdk::Instance().GetAdPolicy(), AdPolicy::Watched);
    Step(1);
    EXPECT_EQ(calls, 0);
}

// Expects one JSON value on each line; a file that cannot be opened gives an empty list.
std::vector<Json> ReadLines(const fs::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

TEST_F(SdkTest, AnalyticsLinesLandInTheLogFolderAndInMemory) {
    const fs::path logs = TempFolder() / "logs";
    Sdk& sdk = Sdk::Start({.logFolder = logs});
    // The steps set the expected stamps: 30 frames make 0.5, and 15 more make 0.75. They are
    // compared exactly, so drift from summing 1/60 must not show in the output.
    Step(0.5f);
    sdk.TrackEvent("gun_change", Json{{"gun", "Pistol"}});
    Step(0.25f);
    sdk.TrackLevelFailed("boss", 3, 120, "x");
    sdk.TrackScreen("home");

    const std::vector<Json> expected = {
        Json::parse(R"({"t": 0.5, "kind": "event", "name": "gun_change", "params": {"gun": "Pistol"}})"),
        Json::parse(R"({"t": 0.75, "kind": "level_failed", "name": "boss", "params": {"level": 3, "score": 120, "extra1": "x"}})"),
        Json::parse(R"({"t": 0.75, "kind": "screen", "name": "home", "params": {}})"),
    };
    // Read while the SDK is still running, so each line has to reach the file without waiting for
    // shutdown.
    EXPECT_EQ(ReadLines(logs / "analytics.jsonl"), expected);
    ASSERT_EQ(sdk.Analytics().Events().size(), 3u);
    EXPECT_EQ(sdk.Analytics().Events()[0].ToJson(), expected[0]);

    // The next run appends.
    Sdk::Start({.logFolder = logs}).TrackLevelStarted(4);
    const std::vector<Json> lines = ReadLines(logs / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3]["kind"], "level_started");
    EXPECT_EQ(lines[3]["params"], Json({{"level", 4}}));
}

TEST_F(SdkTest, ConsentScreenClosesItselfUnlessHeld) {
    // One second falls between the two checks below, at 54 frames and at 66.
    Sdk& sdk = Sdk::Start({.consentSeconds = 1.0f});
    std::vector<bool> closed;
    Subscription sub = sdk.OnConsentClosed.Subscribe([&](bool accepted) { closed.push_back(accepted); });
    sdk.Init();
    // The reference turns false once the object is destroyed, which is how the closing is
    // detected.
    Ref<GameObject> screen = GameObject::Find("SdkConsentScreen");
    ASSERT_TRUE(screen);
    EXPECT_FALSE(sdk.HasConsent());
    Step(0.9f);
    EXPECT_TRUE(screen);
    Step(0.2f);
    EXPECT_FALSE(screen);
    EXPECT_TRUE(sdk.HasConsent());

    // Revoking both withdraws the consent and opens a new screen.
    sdk.RevokeGdprConsent();
    EXPECT_FALSE(sdk.HasConsent());
    ConsentScreen* again = sdk.CurrentConsentScreen();
    ASSERT_NE(again, nullptr);
    again->Hold();
    // Three times the configured delay, so an unheld screen would have closed by now.
    Step(3);
    ASSERT_EQ(sdk.CurrentConsentScreen(), again);
    again->Close(false);
    // The screen's object is looked up only after a few more frames, not right after Close.
    Step(0.1f);
    EXPECT_FALSE(GameObject::Find("SdkConsentScreen"));
    EXPECT_FALSE(sdk.HasConsent());
    EXPECT_EQ(closed, (std::vector<bool>{true, false}));
}

TEST_F(SdkTest, AccountComesFromTheEnvironmentAndTheSettingsFileNeverFromSource) {
    EXPECT_EQ(Sdk::Start({}).Account().appKey, "");
    EXPECT_EQ(Sdk::Instance().RuntimeUrl(), "");

    setenv("SLOWMO_SDK_APP_KEY", "envkey", 1);
    setenv("SLOWMO_SDK_ENDPOINT", "runtime.example.net", 1);
    Sdk& fromEnv = Sdk::Start({});
    EXPECT_EQ(fromEnv.Account().appKey, "envkey");
    // A bare host name gains the https scheme and the /runtime path.
    EXPECT_EQ(fromEnv.RuntimeUrl(), "https://runtime.example.net/runtime");
    EXPECT_TRUE(fromEnv.ShowCustomRateAppPopup(0));

    // The environment variables are still set, so "filekey" shows that the settings file wins over
    // them.
    Sdk& fromFile = Sdk::Start({.sdkConfigFile = kData / "sdk_config.json"});
    EXPECT_EQ(fromFile.Account().appKey, "filekey");
    EXPECT_EQ(fromFile.RuntimeUrl(), "http://127.0.0.1:8080/runtime");
    EXPECT_EQ(fromFile.GetAdPolicy(), AdPolicy::ClosedEarly);
    EXPECT_EQ(fromFile.IsGdprApplicable(), std::nullopt);
    EXPECT_FALSE(fromFile.ShowCustomRateAppPopup(0));

    LogCapture log;
    Sdk& badFile = Sdk::Start({.sdkConfigFile = kData / "sdk_config_bad.json"});
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("sdk_config_bad.json", LogLevel::Error)) << log.Text();
    // An unreadable settings file falls back to the environment, so the variables may be cleared
    // only after this check.
    EXPECT_EQ(badFile.Account().appKey, "envkey");
    unsetenv("SLOWMO_SDK_APP_KEY");
    unsetenv("SLOWMO_SDK_ENDPOINT");
}

TEST_F(SdkTest, TextsComeInTheLanguageElseInEnglishElseEmpty) {
    Sdk& sdk = Sdk::Start({});
    LogCapture log;
    sdk.AddTexts(Json::parse(R"({"English": {"play": "PLAY", "quit": "QUIT", "bad": 3}, "German": {"play": "SPIELEN"}, "French": 1})"));
    // One error is for the number under "bad" and one for French not being an object; the valid
    // texts beside them are kept.
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << log.Text();
    sdk.Init({.language = "German"});
    EXPECT_EQ(sdk.GetLocalizedString("play"), "SPIELEN");
    // German has no "quit", so the English text is used.
    EXPECT_EQ(sdk.GetLocalizedString("quit"), "QUIT");
    EXPECT_EQ(sdk.GetLocalizedString("bad"), "");
    EXPECT_EQ(sdk.GetLocalizedString("nothing"), "");
}

}  // namespace
}  // namespace engine
