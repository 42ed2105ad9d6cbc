/*
 * Shapes two analytics events and sends each at once, keeping nothing between calls.
 */
#include "game/MenuAnalytics.h"

#include <string>

#include "engine/time/Time.h"
#include "foundation/VorlixKit.h"

namespace MenuAnalytics {

void LogMenuButton(std::string_view button, float screenShownTime) {
    // Subtracts in double, then drops the fraction: shown at 12.5 s and pressed at 14 s gives
    // 1500.
    const int ms = int((engine::Time::Elapsed() - double(screenShownTime)) * 1000);
    VorlixKit::trackEvent("menu_button_clicked", ms, button, "menu");
}

void LogRewardedOffer(std::string_view placement, int amount) {
    VorlixKit::trackEvent("screen_rewarded_offer", std::to_string(amount),
                          VorlixKit::isRewardedAvailable(placement) ? "available" : "not_available");
}

}  // namespace MenuAnalytics
