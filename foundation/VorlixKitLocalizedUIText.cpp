/*
 * Fetches texts by key from the SDK's table and turns written backslash-n pairs into line breaks.
 * Awake caches the Text next to the component, and Localize writes to it on each enable and at
 * start.
 */
#include "foundation/VorlixKitLocalizedUIText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "foundation/VorlixKit.h"

void VorlixKitLocalizedUIText::Awake() {
    engine::Text* found = GetComponent<engine::Text>();
    // Without a Text the reference stays empty, and Localize then returns early.
    if (!found) {
        engine::Log::Error("VorlixKitLocalizedUIText: ", Describe(), " has no Text to localise; add one next to it");
        return;
    }
    text = found;
    useBestFit = found->resizeTextForBestFit;
    bestFitMax = found->resizeTextMaxSize;
}

void VorlixKitLocalizedUIText::Localize() {
    engine::Text* target = text.Get();
    if (!target || stringCode.empty()) return;
    const std::string localized = WithLineBreaks(VorlixKit::getLocalizedString(stringCode));
    if (!localized.empty()) target->SetText(localized);
}

std::string VorlixKitLocalizedUIText::SafeGetText(std::string_view key, std::string_view tdefault) {
    std::string text = VorlixKit::getLocalizedString(key);
    // Localize has no such key check, so it would display a returned key.
    if (text.empty() || text == key) return std::string(tdefault);
    return WithLineBreaks(std::move(text));
}

std::string VorlixKitLocalizedUIText::WithLineBreaks(std::string text) {
    // Searching resumes one past the inserted break, so "a\\nb" style runs end after one pass.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}
