#include "engine/sdk/SdkRemoteConfig.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

SdkRemoteConfig SdkRemoteConfig::BuiltIn(std::int64_t now) {
    SdkRemoteConfig config;
    config.runtime.timestamp = now;
    return config;
}

SdkRemoteConfig SdkRemoteConfig::Load(const std::filesystem::path& file, std::int64_t now) {
    auto fail = [&](const std::string& why) {
        Log::Error("sdk: remote configuration ", file.string(), ": ", why, "; running on the built-in settings");
        return BuiltIn(now);
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::stringstream text;
    text << in.rdbuf();

    Json root;
    try {
        root = Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        return fail(std::string("is not valid JSON (") + e.what() + ")");
    }
    if (!root.is_object()) return fail("must be a JSON object with \"game_settings\" and \"runtime\"");

    SdkRemoteConfig config = BuiltIn(now);
    if (auto it = root.find("game_settings"); it != root.end()) {
        if (!it->is_object()) return fail(std::string("\"game_settings\" must be an object, not ") + it->type_name());
        config.gameSettings = *it;
    }
    if (auto it = root.find("runtime"); it != root.end()) {
        if (!it->is_object()) return fail(std::string("\"runtime\" must be an object, not ") + it->type_name());
        std::string error;
        if (!FromJson(*it, config.runtime, &error)) return fail("\"runtime\": " + error);
    }
    return config;
}

}  // namespace engine
