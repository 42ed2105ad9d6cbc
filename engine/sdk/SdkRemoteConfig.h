#pragma once
// The remote configuration the SDK delivers, the way a publisher's server would: the game's
// settings object ("game_settings") and the runtime stamp of the delivery. On the desktop it comes
// from a JSON file named by `--remote-config`:
//     {"game_settings": {...}, "runtime": {"timestamp": 1700000000, "country": "DE"}}
// Without a file (or with a bad one) the game settings are empty, so every key keeps the game's
// own default, and the timestamp is the system clock's.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/data/Json.h"
#include "engine/sdk/SdkRuntime.h"

namespace engine {

struct SdkRemoteConfig {
    Json gameSettings = Json::object();
    SdkRuntime runtime;

    // The built-in delivery: empty settings, stamped `now` (Unix seconds).
    static SdkRemoteConfig BuiltIn(std::int64_t now);
    // Reads `file`. A file that cannot be read or parsed (nesting deeper than kMaxJsonDepth
    // included), is not an object, or holds a "game_settings" that is not an object gives one
    // logged error naming the file, and the built-in delivery. A "runtime" of the wrong shape, or
    // a member of the wrong kind in it, gives one logged error and defaults only what did not read
    // (the timestamp is then `now`); the settings are kept. A missing "game_settings" is empty; a
    // missing "runtime" or timestamp is stamped `now`.
    static SdkRemoteConfig Load(const std::filesystem::path& file, std::int64_t now);
    // The same from text already read; `name` names it in the messages.
    static SdkRemoteConfig Parse(std::string_view text, std::string_view name, std::int64_t now);
};

}  // namespace engine
