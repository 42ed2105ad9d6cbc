#pragma once
// The game controller's static services that lower folders call (the panels' restart, the
// checkpoint's interstitial): they live here, below every caller, and Gameplay's statics of the
// same names forward to them. Main thread only.
#include <functional>
#include <string_view>

namespace GameServices {

// From the SDK's "showing" answer until the interstitial's close callback.
inline bool interstitialPlaying = false;

// Fades out and reloads "Gameplay"; then, when `save`, flushes the store.
void Restart(bool save);
// Nothing below interstitial_min_level; a shown interstitial sets interstitialPlaying and counts
// interstitials_watched.
void ShowInterstitial(std::string_view placement, int level);
inline void OnInterstitialFinished() { interstitialPlaying = false; }

// The SDK has a rewarded advert ready for the placement.
bool IsRewardedAvailable(std::string_view placement);
// onClose(true) at once under Debugger::adsAutoFinish; else the SDK's answer. A failure thrown by
// onClose is logged ("Cought: ...") and goes no further.
void ShowRewarded(std::string_view placement, std::function<void(bool)> onClose);
// The device reports any internet reachability.
bool CheckConnection();

}  // namespace GameServices
