#include "foundation/VorlixKitGameConfig.h"

#include "engine/core/Log.h"

VorlixKitGameConfig VorlixKitGameConfig::Read(const engine::Json& gameSettings) {
    VorlixKitGameConfig config;
    if (!gameSettings.is_object()) {
        engine::Log::Error("VorlixKitGameConfig: \"game_settings\" is not an object (", gameSettings.type_name(),
                           "); every key keeps its built-in default");
        return config;
    }
    std::string error;
    if (!engine::FromJson(gameSettings, config, &error))
        engine::Log::Error("VorlixKitGameConfig: ", error, "; those keys keep their built-in defaults");
    return config;
}
