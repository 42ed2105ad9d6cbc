// What a broken server or a damaged disk can hand the JSON readers: values nested 100,000 deep and
// numbers that are no 32-bit float. Each reader keeps its built-in default, logs one line, and
// the game goes on.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/KeyValueStore.h"
#include "engine/sdk/SdkRemoteConfig.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/VorlixKitGameConfig.h"
#include "foundation/records/NewPatterns.h"
#include "foundation/records/Unlocks.h"

namespace {

const std::string kDeep = std::string(100000, '[') + std::string(100000, ']');

// The game's record of a delivered remote file.
VorlixKitGameConfig Delivered(const std::string& settings) {
    const engine::SdkRemoteConfig delivery =
        engine::SdkRemoteConfig::Parse("{\"game_settings\": {" + settings + "}}", "remote.json", 1700000000);
    return VorlixKitGameConfig::Read(delivery.gameSettings);
}

VorlixKitGameConfig Handed(double delay) {  // a value no JSON text carries, handed over in process
    return VorlixKitGameConfig::Read(engine::Json{{"gameplay_ready_delay", delay}});
}

TEST(HostileJsonTest, EachReaderKeepsItsDefaultAndLogsOneLine) {
    engine::Engine engine;
    const VorlixKitGameConfig builtIn;
    struct Case {
        const char* what;
        std::function<bool()> keepsDefault;
    };
    const Case cases[] = {
        {"a remote value 100,000 deep", [&] { return Delivered("\"shop_cooldown\": " + kDeep).shop_cooldown == builtIn.shop_cooldown; }},
        {"a JSON-text key 100,000 deep",
         [] {
             bool fresh = false;
             Var::ParseJson<NewPatterns>(kDeep, [&](std::optional<NewPatterns> record, bool ok) {
                 fresh = !ok && record && record->cooldown == NewPatterns{}.cooldown && record->patterns.empty();
             });
             return fresh;
         }},
        {"a stored record 100,000 deep",
         [] {
             engine::Engine::Store().SetString(Var::unlocks, kDeep);
             return Var::LoadOwnedRecord<Unlocks>(Var::unlocks).guns == Unlocks().guns;
         }},
        {"a float at 1e39", [&] { return Delivered("\"gameplay_ready_delay\": 1e39").gameplay_ready_delay == builtIn.gameplay_ready_delay; }},
        {"a float at 1e300", [&] { return Delivered("\"gameplay_ready_delay\": 1e300").gameplay_ready_delay == builtIn.gameplay_ready_delay; }},
        {"a NaN", [&] { return Handed(std::numeric_limits<double>::quiet_NaN()).gameplay_ready_delay == builtIn.gameplay_ready_delay; }},
        {"an infinity", [&] { return Handed(std::numeric_limits<double>::infinity()).gameplay_ready_delay == builtIn.gameplay_ready_delay; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        EXPECT_TRUE(c.keepsDefault());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << log.Text();
        EXPECT_LT(log.Text().size(), 600u) << "a bad value is quoted by its prefix";
    }
}

}  // namespace
