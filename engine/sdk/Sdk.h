#pragma once
// The publisher SDK's core, simulated in process, which the game's facade sits on. One per process:
// the program starts it with its settings before the first scene; it lives until the engine quits.
//
//  - Start-up: Init begins it; the progress climbs to 1 over SdkSettings::initSeconds of unscaled
//    time, stepped by the frames; then IsInitialized is true and OnInitialized is raised.
//  - The remote configuration (game settings and runtime stamp) is delivered at creation and
//    never changes afterwards, so it may be read from any thread.
//  - Adverts are answered by a policy; their callbacks run exactly once, on the main thread, on a
//    later frame.
//  - Analytics go to analytics.jsonl in the log folder and to memory.
//  - The application key and the endpoint come from settings, never from source:
//    SLOWMO_SDK_APP_KEY, SLOWMO_SDK_ENDPOINT and SLOWMO_SDK_ADS in the environment, overridden by
//    the JSON file of `--sdk-config` ({"appKey", "endpoint", "ads", "gdprApplicable", "ratePrompt"}).
// Everything but the remote configuration is main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Json.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/sdk/ConsentScreen.h"
#include "engine/sdk/SdkRemoteConfig.h"

namespace engine {

// How adverts end. Failing: an advert says it is ready but cannot be shown.
enum class AdPolicy { Watched, ClosedEarly, Failing, Unavailable };
// "watched", "closed-early", "failing", "unavailable"; nothing for any other text.
std::optional<AdPolicy> AdPolicyFromName(std::string_view name);

// What the SDK reads from the program's options.
struct SdkSettings {
    std::filesystem::path remoteConfigFile = {};  // `--remote-config`; empty: the built-in delivery
    std::filesystem::path sdkConfigFile = {};     // `--sdk-config`; empty: environment only
    std::filesystem::path logFolder = {};         // where analytics.jsonl goes; empty: memory only
    float initSeconds = 0.5f;     // unscaled seconds from Init to initialised
    float advertSeconds = 0.25f;  // unscaled seconds an advert plays
    float consentSeconds = 1.0f;  // unscaled seconds the consent screen stays up
};

// The settings of the publisher's account and of the simulated SDK's answers.
struct SdkAccount {
    std::string appKey;
    std::string endpoint;  // a host ("runtime.example.net") or a base address ("http://127.0.0.1:8080")
    AdPolicy ads = AdPolicy::Watched;
    std::optional<bool> gdprApplicable = true;  // nothing: the SDK cannot tell
    bool ratePrompt = true;                     // the game may show its own rate screen

    // The environment, then the file over it; a bad file gives one logged error naming it and
    // the environment's values.
    static SdkAccount Read(const std::filesystem::path& sdkConfigFile);
};

struct SdkInitOptions {
    std::string language;  // the texts' language; empty: the device's system language
};

class Sdk {
public:
    // Creates the process's SDK, replacing any earlier one (whose pending callbacks are dropped).
    static Sdk& Start(SdkSettings settings);
    // The SDK, made with default settings if none was started. Start it on the main thread before
    // a worker reads the remote configuration through here.
    static Sdk& Instance();
    static bool Exists();
    // Ends it: flushes analytics and drops pending callbacks. The engine's quit does this too.
    static void Shutdown();

    ~Sdk();
    Sdk(const Sdk&) = delete;
    Sdk& operator=(const Sdk&) = delete;

    // ---- start-up ----
    void Init(SdkInitOptions options = {});
    bool IsInitialized() const { return initialized_; }
    float InitializedProgress() const { return progress_; }
    Event<> OnInitialized;

    // ---- remote configuration (any thread) ----
    const SdkRemoteConfig& RemoteConfig() const { return remote_; }
    const Json& GameSettings() const { return remote_.gameSettings; }

    // ---- account ----
    const SdkAccount& Account() const { return account_; }
    // The runtime endpoint's address ("https://host/runtime"); empty when no endpoint is set.
    std::string RuntimeUrl() const;

    // ---- adverts ----
    void SetAdPolicy(AdPolicy policy) { account_.ads = policy; }
    AdPolicy GetAdPolicy() const { return account_.ads; }
    bool IsRewardedAvailable(std::string_view place) const;
    bool IsInterstitialAvailable(std::string_view place) const;
    // True when one is being shown; onClose then runs once when it closes. False: none is shown
    // and onClose never runs.
    bool ShowInterstitial(std::string_view place, std::function<void()> onClose);
    // onClose runs exactly once: true when the reward was earned.
    void ShowRewarded(std::string_view place, std::function<void(bool)> onClose);
    bool IsShowingAdvert() const { return showing_; }
    void HideBanner() { bannerVisible_ = false; }
    bool IsBannerVisible() const { return bannerVisible_; }

    // ---- analytics ----
    void TrackEvent(std::string name, Json params = Json::object());
    void TrackScreen(std::string screen);
    void TrackLevelStarted(int level);
    void TrackLevelCompleted(int level, int score);
    void TrackLevelFailed(std::string tag, int level, int score, std::string extra1);
    AnalyticsSink& Analytics() { return analytics_; }

    // ---- consent ----
    std::optional<bool> IsGdprApplicable() const { return account_.gdprApplicable; }
    bool HasConsent() const { return consent_; }
    // Withdraws the consent and asks again.
    void RevokeGdprConsent();
    // The screen now up, shown if needed; null without an engine.
    ConsentScreen* ShowConsentScreen();
    ConsentScreen* CurrentConsentScreen() const { return consentScreen_.Get(); }
    Event<bool> OnConsentClosed;  // accepted

    // ---- rate prompt ----
    // True when the game may show its own rate-the-app screen now.
    bool ShowCustomRateAppPopup(int rate);
    int RatePromptRequests() const { return rateRequests_; }

    // ---- localised texts ----
    // {"English": {"key": "text", ...}, "German": {...}}; merged into the table.
    void AddTexts(const Json& table);
    void SetLanguage(std::string language) { language_ = std::move(language); }
    const std::string& Language() const { return language_; }
    // The text for `key` in the language, else in English, else empty.
    std::string GetLocalizedString(std::string_view key) const;

private:
    friend class ConsentScreen;
    explicit Sdk(SdkSettings settings);
    void HookEngine();
    void Frame();
    void DropPending();
    void Later(float seconds, std::function<void()> call);
    void ConsentClosed(bool accepted);

    struct Pending {
        std::int64_t frame;  // not before the frame after this one
        double due;          // unscaled time
        std::function<void()> call;
    };

    SdkSettings settings_;
    SdkAccount account_;
    SdkRemoteConfig remote_;
    AnalyticsSink analytics_;

    bool initStarted_ = false;
    bool initialized_ = false;
    float progress_ = 0;

    bool showing_ = false;
    bool bannerVisible_ = false;
    std::vector<Pending> pending_;

    bool consent_ = false;
    Ref<ConsentScreen> consentScreen_;
    int rateRequests_ = 0;

    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> texts_;
    std::string language_;

    Subscription frame_;
    Subscription quit_;
};

}  // namespace engine
