/*
 * Fills text patterns and reaches the catalogue's sounds and the currency header for the screens.
 * The header is looked up through UIController on each call and never kept, so callers must be
 * ready for null.
 */
#include "game/ScreenKit.h"

#include "foundation/CatalogueSounds.h"
#include "foundation/GameResources.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "screens/UIController.h"
#include "screens/header/UICurrencyHeader.h"

namespace screenkit {

std::string Fill(std::string_view pattern, std::string_view value) {
    std::string out;
    out.reserve(pattern.size() + value.size());
    for (std::size_t at = 0; at < pattern.size();) {
        // Near the end compare sees fewer than three characters and simply fails to match. The
        // inserted value is not scanned again, so a value that itself holds "{0}" cannot loop.
        if (pattern.compare(at, 3, "{0}") == 0) {
            out += value;
            at += 3;
        } else {
            out += pattern[at++];
        }
    }
    return out;
}

std::string Fill(std::string_view pattern, long long value) { return Fill(pattern, std::to_string(value)); }

std::string Text(std::string_view key, std::string_view fallback, long long value) {
    return Fill(VorlixKitLocalizedUIText::SafeGetText(key, fallback), value);
}

void Play(std::shared_ptr<SoundEffect> Sounds::*sound) { PlayCatalogueSound(sound); }

UICurrencyHeader* CurrencyHeader() {
    UIController* ui = UIController::Instance();
    // The cast gives null when the money header is of another type.
    return ui ? dynamic_cast<UICurrencyHeader*>(ui->GetHeader(Headers::Money)) : nullptr;
}

UIMoney* MoneyCounter() {
    UICurrencyHeader* header = CurrencyHeader();
    return header ? header->money.Get() : nullptr;
}

void BringHeaderTo(int index) {
    UIController* ui = UIController::Instance();
    if (UIHeader* header = ui ? ui->GetHeader(Headers::Money) : nullptr) header->BringTo(index);
}

}  // namespace screenkit
