#include "foundation/Platform.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace Platform {
namespace {

// Placeholders of the build: the real pages' addresses replace them.
constexpr std::array<const char*, 4> kPages{
    "https://dravik.example/facebook", "https://dravik.example/instagram", "https://vorlixgames.example/facebook",
    "https://vorlixgames.example/instagram"};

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
