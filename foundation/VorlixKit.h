#pragma once
// The one way from the game to the publisher SDK: adverts, analytics, the remote configuration,
// consent, the rate prompt and localised texts. Each operation makes sure the SDK exists (started
// with default settings if the program started none) and forwards to it. Callbacks given to the
// SDK run on the main thread, on a later frame. Main thread only, except GameConfigSnapshot.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/VorlixKitConfig.h"
#include "foundation/VorlixKitGameConfig.h"

namespace engine {
struct SdkRemoteConfig;
}  // namespace engine

class VorlixKit {
public:
    // ---- start-up ----
    // Starts the SDK once (VorlixKitApp::init) and takes its delivered remote configuration.
    static void init(const VorlixKitConfig& withConfig);
    static bool isInitialized();
    static float initializedProgress();  // 0 to 1

    // ---- remote configuration ----
    // The current record: built-in defaults until the SDK's delivery is taken, and for every key
    // the delivery lacks. Main thread: read a field and use it at once; the reference is good
    // until the next record is set.
    static const VorlixKitGameConfig& gameConfig();
    // The current record for another thread (the heavy configuration's worker): immutable, and
    // kept alive by the pointer even if a newer record is set meanwhile.
    static std::shared_ptr<const VorlixKitGameConfig> GameConfigSnapshot();
    // Replaces the record (init, and tests); it takes effect at the next read.
    static void SetGameConfig(VorlixKitGameConfig config);
    // The whole delivery; the game reads its runtime.timestamp (server Unix seconds).
    static const engine::SdkRemoteConfig& remoteConfig();

    // ---- adverts ----
    static void hideBanner();
    static bool isRewardedAvailable(std::string_view place);
    // True when an interstitial is being shown; onCloseCallback then runs once when it closes.
    // countdown: the SDK's own pre-advert popup, which the game keeps off (it passes 0).
    static bool showInterstitial(std::string_view place, std::function<void()> onCloseCallback, int countdown);
    // onCloseCallback runs once when the advert is over: true when the reward was earned.
    static void showRewarded(std::string_view place, std::function<void(bool)> onCloseCallback);

    // ---- prompts and consent ----
    // True when the game may show its own rate-the-app screen now.
    static bool showCustomRateAppPopup(int rate);
    // None when the SDK cannot tell.
    static std::optional<bool> isGdprApplicable();
    static void revokeGdprConsent();

    // ---- texts ----
    // The text for the key in the current language; empty (or the key) when the table has none.
    static std::string getLocalizedString(std::string_view key);

    // ---- analytics ----
    // The extra values go to the event's parameters as value1, value2, value3 (ints) and text1,
    // text2 (texts), in the order passed.
    static void trackLevelStarted(int level);
    static void trackLevelCompleted(int level, int score);
    static void trackLevelFailed(std::string_view tag, int level, int score, std::string_view extra1);
    static void trackEvent(std::string_view eventName);
    static void trackEvent(std::string_view eventName, int value1);
    static void trackEvent(std::string_view eventName, int value1, int value2);
    static void trackEvent(std::string_view eventName, int value1, int value2, std::string_view text1);
    static void trackEvent(std::string_view eventName, int value1, int value2, int value3, std::string_view text1);
    static void trackEvent(std::string_view eventName, std::string_view text1);
    static void trackEvent(std::string_view eventName, std::string_view text1, std::string_view text2);
    static void trackEvent(std::string_view eventName, int value1, std::string_view text1, std::string_view text2);
    static void trackScreen(std::string_view screen);
    // The two-text form: eventName = screen, text1 = element.
    static void trackClick(std::string_view screen, std::string_view element);
};
