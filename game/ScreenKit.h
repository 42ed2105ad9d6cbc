#pragma once
// What the game's screens share: localised texts with their "{0}" filled, the named interface
// sounds, and the currency header's money counter. Each step goes on quietly when its part is
// missing from the scene (the controller already logs a missing header).
#include <memory>
#include <string>
#include <string_view>

#include "foundation/Sounds.h"

class UICurrencyHeader;
class UIMoney;

namespace screenkit {

// Every "{0}" of `pattern` replaced by `value`.
std::string Fill(std::string_view pattern, std::string_view value);
std::string Fill(std::string_view pattern, long long value);
// The localised text of `key` (`fallback` when the SDK has none) with its "{0}" filled.
std::string Text(std::string_view key, std::string_view fallback, long long value);

// Plays a named sound of the catalogue once; nothing when the catalogue or the sound is missing.
void Play(std::shared_ptr<SoundEffect> Sounds::*sound);

UICurrencyHeader* CurrencyHeader();
UIMoney* MoneyCounter();
// Moves the currency header to `index` among its siblings (remembering where it was).
void BringHeaderTo(int index);

}  // namespace screenkit
