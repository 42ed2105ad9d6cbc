/*
 * Forwards the game's calls to the process-wide engine::Sdk instance and keeps one piece of state
 * of its own, the typed game configuration. init reads that configuration from the SDK's settings
 * before it starts the SDK. SetGameConfig puts each immutable record behind two pointers: a plain
 * one for the main thread and a locked one that snapshots for other threads copy. The analytics
 * overloads name their values and meet in Track.
 */
#include "foundation/VorlixKit.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"

namespace {

// Both pointers start on the same default-built record, so a read before init gets the defaults
// rather than null. `published` is initialised from `main`, so `main` must stay declared first.
struct Records {
    std::shared_ptr<const VorlixKitGameConfig> main = std::make_shared<const VorlixKitGameConfig>();
    // The same record as published to other threads; guarded by `lock`.
    std::shared_ptr<const VorlixKitGameConfig> published = main;
    std::mutex lock;
};

Records& State() {
    // Built on the first call, so it can be used even during static initialisation; the language
    // makes that construction thread-safe.
    static Records records;
    return records;
}

engine::Sdk& Sdk() { return engine::Sdk::Instance(); }

std::string LanguageName(VorlixKitLanguage language) {
    switch (language) {
    case VorlixKitLanguage::English: return "English";
    }
    return "";  // the device's language
}

void Track(std::string_view name, engine::Json params) { Sdk().TrackEvent(std::string(name), std::move(params)); }

}  // namespace

// ---- start-up ----

void VorlixKit::init(const VorlixKitConfig& withConfig) {
    engine::Sdk& sdk = Sdk();
    // Set first, so gameConfig already returns the settings' values while Init runs.
    SetGameConfig(VorlixKitGameConfig::Read(sdk.GameSettings()));
    sdk.Init({LanguageName(withConfig.overrideSystemLanguage)});
}

bool VorlixKit::isInitialized() { return Sdk().IsInitialized(); }
float VorlixKit::initializedProgress() { return Sdk().InitializedProgress(); }

// ---- remote configuration ----

const VorlixKitGameConfig& VorlixKit::gameConfig() { return *State().main; }

std::shared_ptr<const VorlixKitGameConfig> VorlixKit::GameConfigSnapshot() {
    Records& records = State();
    // The guard covers the copy of the pointer into the return value; the caller then reads the
    // record with no lock, since nothing changes it once built.
    std::lock_guard guard(records.lock);
    return records.published;
}

void VorlixKit::SetGameConfig(VorlixKitGameConfig config) {
    Records& records = State();
    auto record = std::make_shared<const VorlixKitGameConfig>(std::move(config));
    {
        // Only the pointer assignment is locked. `main` still holds the old record here, so its
        // destructor cannot run under the lock.
        std::lock_guard guard(records.lock);
        records.published = record;
    }
    // Written and read without the lock, hence main thread only. A reference taken earlier from
    // gameConfig dangles from here unless a snapshot still holds the old record.
    records.main = std::move(record);
}

const engine::SdkRemoteConfig& VorlixKit::remoteConfig() { return Sdk().RemoteConfig(); }

// ---- adverts ----

void VorlixKit::hideBanner() { Sdk().HideBanner(); }

bool VorlixKit::isRewardedAvailable(std::string_view place) { return Sdk().IsRewardedAvailable(place); }

bool VorlixKit::showInterstitial(std::string_view place, std::function<void()> onCloseCallback, int) {
    return Sdk().ShowInterstitial(place, std::move(onCloseCallback));
}

void VorlixKit::showRewarded(std::string_view place, std::function<void(bool)> onCloseCallback) {
    Sdk().ShowRewarded(place, std::move(onCloseCallback));
}

// ---- prompts and consent ----

bool VorlixKit::showCustomRateAppPopup(int rate) { return Sdk().ShowCustomRateAppPopup(rate); }
std::optional<bool> VorlixKit::isGdprApplicable() { return Sdk().IsGdprApplicable(); }
void VorlixKit::revokeGdprConsent() { Sdk().RevokeGdprConsent(); }

// ---- texts ----

std::string VorlixKit::getLocalizedString(std::string_view key) { return Sdk().GetLocalizedString(key); }

// ---- analytics ----

void VorlixKit::trackLevelStarted(int level) { Sdk().TrackLevelStarted(level); }
void VorlixKit::trackLevelCompleted(int level, int score) { Sdk().TrackLevelCompleted(level, score); }
void VorlixKit::trackLevelFailed(std::string_view tag, int level, int score, std::string_view extra1) {
    Sdk().TrackLevelFailed(std::string(tag), level, score, std::string(extra1));
}

void VorlixKit::trackEvent(std::string_view eventName) { Track(eventName, engine::Json::object()); }
void VorlixKit::trackEvent(std::string_view eventName, int value1) { Track(eventName, {{"value1", value1}}); }
void VorlixKit::trackEvent(std::string_view eventName, int value1, int value2) {
    Track(eventName, {{"value1", value1}, {"value2", value2}});
}
void VorlixKit::trackEvent(std::string_view eventName, int value1, int value2, std::string_view text1) {
    Track(eventName, {{"value1", value1}, {"value2", value2}, {"text1", text1}});
}
void VorlixKit::trackEvent(std::string_view eventName, int value1, int value2, int value3, std::string_view text1) {
    Track(eventName, {{"value1", value1}, {"value2", value2}, {"value3", value3}, {"text1", text1}});
}
void VorlixKit::trackEvent(std::string_view eventName, std::string_view text1) { Track(eventName, {{"text1", text1}}); }
void VorlixKit::trackEvent(std::string_view eventName, std::string_view text1, std::string_view text2) {
    Track(eventName, {{"text1", text1}, {"text2", text2}});
}
void VorlixKit::trackEvent(std::string_view eventName, int value1, std::string_view text1, std::string_view text2) {
    Track(eventName, {{"value1", value1}, {"text1", text1}, {"text2", text2}});
}
void VorlixKit::trackScreen(std::string_view screen) { Sdk().TrackScreen(std::string(screen)); }
// trackClick("shop", "buy") picks the overload with one text and sends the event "shop" with text1
// = "buy".
void VorlixKit::trackClick(std::string_view screen, std::string_view element) { trackEvent(screen, element); }
