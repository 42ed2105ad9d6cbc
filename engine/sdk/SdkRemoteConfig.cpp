/*
 * Turns JSON text into the game's settings and the stamp of the delivery. Load reads the whole
 * file and hands its text to Parse, which checks the parts from the outside in. Faults in the text
 * as a whole or in the settings end in BuiltIn, so the caller gets a usable value and learns of
 * the trouble only from the log.
 */
#include "engine/sdk/SdkRemoteConfig.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"

namespace engine {

SdkRemoteConfig SdkRemoteConfig::BuiltIn(std::int64_t now) {
    SdkRemoteConfig config;
    config.runtime.timestamp = now;
    return config;
}

SdkRemoteConfig SdkRemoteConfig::Load(const std::filesystem::path& file, std::int64_t now) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("sdk: remote configuration ", file.string(), ": cannot be read; running on the built-in settings");
        return BuiltIn(now);
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), now);
}

SdkRemoteConfig SdkRemoteConfig::Parse(std::string_view text, std::string_view name, std::int64_t now) {
    // Gives up the whole delivery, so it serves only the faults that leave no settings to keep.
    auto fail = [&](const std::string& why) {
        Log::Error("sdk: remote configuration ", name, ": ", why, "; running on the built-in settings");
        return BuiltIn(now);
    };
    std::string error;
    const Json root = ParseJson(text, &error);
    // Comes before the object test, so that a syntax error is logged with the parser's own
    // message.
    if (root.is_discarded()) return fail("is " + error);
    if (!root.is_object()) return fail("must be a JSON object with \"game_settings\" and \"runtime\"");

    // Starting from the built-in values makes absent members right already: {"runtime":
    // {"country": "DE"}} keeps `now` as its timestamp.
    SdkRemoteConfig config = BuiltIn(now);
    if (auto it = root.find("game_settings"); it != root.end()) {
        if (!it->is_object()) return fail(std::string("\"game_settings\" must be an object, not ") + it->type_name());
        config.gameSettings = *it;
    }
    // A bad stamp costs only itself: the settings beside it are still the server's.
    if (auto it = root.find("runtime"); it != root.end()) {
        if (!it->is_object()) {
            Log::Error("sdk: remote configuration ", name, ": \"runtime\" must be an object, not ", it->type_name(),
                       "; the delivery is stamped now");
        } else if (!FromJson(*it, config.runtime, &error)) {  // a member that fails keeps its default
            Log::Error("sdk: remote configuration ", name, ": \"runtime\": ", error, "; those members keep their defaults");
        }
    }
    return config;
}

}  // namespace engine
