#pragma once
// The SDK's start record, built by VorlixKitApp::init.
#include <cstdint>
#include <functional>
#include <string>

// The languages the game names; the value is the SDK's.
enum class VorlixKitLanguage : std::int32_t {
    English = 10,
};

struct VorlixKitConfig {
    std::string appKey;  // from the settings, never from source (VorlixKitApp::AppKey)
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    bool attributionConfigUpdate = false;
    std::function<void()> remoteConfigUpdated;
    std::function<void(const std::string&)> notificationTokenReceived;
    VorlixKitLanguage overrideSystemLanguage = VorlixKitLanguage::English;
    int overrideAnalyticSegment = -1;
    bool disableAutoBanner = false;
    bool disableAutoBannerTimeouts = false;
    bool customNotificationRequest = false;
    bool useCustomGdprConsentPopup = false;
};
