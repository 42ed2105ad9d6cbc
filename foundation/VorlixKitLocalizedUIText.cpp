#include "foundation/VorlixKitLocalizedUIText.h"

#include "foundation/VorlixKit.h"

std::string VorlixKitLocalizedUIText::SafeGetText(std::string_view key, std::string_view tdefault) {
    std::string text = VorlixKit::getLocalizedString(key);
    if (text.empty() || text == key) return std::string(tdefault);
    return WithLineBreaks(std::move(text));
}

std::string VorlixKitLocalizedUIText::WithLineBreaks(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}
