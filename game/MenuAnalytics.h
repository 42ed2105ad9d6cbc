#pragma once
// The two analytics events the home menu and the reward screen send, in the form the analytics
// code gives them, kept here until that code carries them itself.
#include <string_view>

namespace MenuAnalytics {

// "menu_button_clicked": whole milliseconds since `screenShownTime` (game time), the button, "menu".
void LogMenuButton(std::string_view button, float screenShownTime);
// "screen_rewarded_offer": the amount as text and whether the placement's advert is available.
void LogRewardedOffer(std::string_view placement, int amount);

}  // namespace MenuAnalytics
