// The SDK answers every text the game asks for from the built-in English table: each key that the
// code looks up (SafeGetText) or that a template's label names (stringCode) has a text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/sdk/Sdk.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitApp.h"
#include "foundation/VorlixKitLocalizedUIText.h"

namespace {

namespace fs = std::filesystem;

// Every key the sources and assets ask for.
std::set<std::string> AskedKeys() {
    const fs::path assets = SLOWMO_ASSET_DIR;
    // Both patterns capture the key as group 1 and need a quoted literal of lower-case letters,
    // digits and underscores. A key passed in a variable is not found.
    const std::regex lookup(R"re(SafeGetText\("([a-z0-9_]+)")re"), label(R"re("stringCode":\s*"([a-z0-9_]+)")re");
    std::set<std::string> keys;
    // The asset folder is read for labels in .json files, its parent for lookups in .cpp and .h
    // files. The second pass may meet the assets again but skips their JSON.
    for (const fs::path& root : {assets, assets.parent_path()}) {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            const bool source = root != assets && (ext == ".cpp" || ext == ".h");
            if (!entry.is_regular_file() || !(source || (root == assets && ext == ".json"))) continue;
            // Keys that appear just in tests are not asked for by the game.
            if (source && entry.path().string().find("/tests/") != std::string::npos) continue;
            if (source && entry.path().string().find("/build") != std::string::npos) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            // The iterator points into the string and to the expression, so both must outlive the
            // loop. The choice between two named expressions makes no temporary.
            for (std::sregex_iterator it(s.begin(), s.end(), source ? lookup : label), end; it != end; ++it)
                keys.insert((*it)[1]);
        }
    }
    return keys;
}

TEST(BuiltInTextsTest, EveryKeyTheGameAsksForHasAnEnglishText) {
    engine::Engine engine(engine::Engine::Settings{SLOWMO_ASSET_DIR});
    engine::Sdk::Start({});
    VorlixKitApp::AddBuiltInTexts();
    const std::set<std::string> keys = AskedKeys();
    // Without this check, a scan that found nothing would let the loop below pass.
    EXPECT_TRUE(keys.count("checkpoint") && keys.count("rate")) << "the scan finds lookups and labels";
    for (const std::string& key : keys) EXPECT_NE(VorlixKit::getLocalizedString(key), "") << key;
    // These keys are checked by name, whether or not the scan meets them.
    for (const char* key : {"pew", "no_ammo", "n_day"}) EXPECT_NE(VorlixKit::getLocalizedString(key), "") << key;
    // The fallback "x" would come back if the key had no text.
    EXPECT_EQ(VorlixKitLocalizedUIText::SafeGetText("secret_mission_failed", "x"), "SECRET MISSION\nFAILED");
    engine::Sdk::Shutdown();
}

}  // namespace
