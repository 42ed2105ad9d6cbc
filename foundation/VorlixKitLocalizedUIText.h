#pragma once
// Localised texts from the SDK's table.
#include <string>
#include <string_view>

class VorlixKitLocalizedUIText {
public:
    // The SDK's text for `key`, with each backslash-n pair turned into a line break; `tdefault`
    // unchanged when the SDK has no usable text (empty, or the key itself).
    static std::string SafeGetText(std::string_view key, std::string_view tdefault);
    // Backslash-n pairs as line breaks.
    static std::string WithLineBreaks(std::string text);
};
