#pragma once
// The studio's and the publisher's social pages, opened in the platform's browser through the
// platform bridge. The coming-soon screen and the social buttons number them: studio Facebook 0,
// studio Instagram 1, publisher Facebook 2, publisher Instagram 3 (their addresses in Platform.cpp).
// Main thread only.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

namespace Platform {

void openDravikFacebook();
void openDravikInstagram();
void openVorlixgamesFacebook();
void openVorlixgamesInstagram();
// By number; another number opens nothing (logged).
void OpenSocialPage(int page);
// The address of a page by number; empty for another number.
std::string SocialPageAddress(int page);
// Always false on the desktop.
inline bool isIphoneX() { return false; }

}  // namespace Platform

// A button that opens one of the four social pages.
class SocialButton : public engine::Component {
public:
    int page = 0;
    ENGINE_FIELDS(page)
    void OnClick() { Platform::OpenSocialPage(page); }
};
