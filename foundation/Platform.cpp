#include "foundation/Platform.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace Platform {
namespace {

// The pages the follow buttons open, in the order of their ids: the studio's Facebook and
// Instagram pages, then the publisher's.
constexpr std::array<const char*, 4> kPages{
    "https://www.facebook.com/dravikstudio", "https://www.instagram.com/dravikstudio/",
    "https://www.facebook.com/vorlixgames", "https://www.instagram.com/vorlixgames/"};

}  // namespace

std::string SocialPageAddress(int page) {
    return page >= 0 && page < int(kPages.size()) ? kPages[std::size_t(page)] : "";
}

void OpenSocialPage(int page) {
    const std::string address = SocialPageAddress(page);
    if (address.empty()) {
        engine::Log::Error("Platform: no social page ", page, " (there are 0 to 3)");
        return;
    }
    engine::Device::OpenPage(address);
}

void openDravikFacebook() { OpenSocialPage(0); }
void openDravikInstagram() { OpenSocialPage(1); }
void openVorlixgamesFacebook() { OpenSocialPage(2); }
void openVorlixgamesInstagram() { OpenSocialPage(3); }

}  // namespace Platform
