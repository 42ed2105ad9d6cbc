/*
 * Builds the tuning record from delivered JSON in stages: defaults first, then the keys that read,
 * then a trial parse of boss_lives. Failures are logged and a usable record is still returned.
 */
#include "foundation/VorlixKitGameConfig.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/Json.h"
#include "foundation/Utilities.h"

VorlixKitGameConfig VorlixKitGameConfig::Read(const engine::Json& gameSettings) {
    VorlixKitGameConfig config;
    if (!gameSettings.is_object()) {
        engine::Log::Error("VorlixKitGameConfig: \"game_settings\" is not an object (", gameSettings.type_name(),
                           "); every key keeps its built-in default");
        return config;
    }
    std::string error;
    // FromJson fills config in place, so a false result still leaves the keys that did read
    // applied.
    if (!engine::FromJson(gameSettings, config, &error))
        engine::Log::Error("VorlixKitGameConfig: ", error, "; those keys keep their built-in defaults");
    // Read once here, so a boss level never meets a list it cannot read.
    try {
        (void)Utilities::Split(config.boss_lives, ',');
    } catch (const std::exception&) {
        // By now config.boss_lives holds the delivered text, so the default has to come from a
        // fresh record.
        const VorlixKitGameConfig defaults;
        engine::Log::Warning("VorlixKitGameConfig: boss_lives \"", config.boss_lives,
                             "\" is not a comma list of integers; the default \"", defaults.boss_lives, "\" is kept");
        config.boss_lives = defaults.boss_lives;
    }
    return config;
}
