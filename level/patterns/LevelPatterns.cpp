/*
 * Turns a JSON page into a list of pattern names in which some entries may be blank. LoadFromFile
 * reads the whole file and hands its text to FromJsonText, which makes null entries empty strings
 * before the field reader sees them. BlankCount therefore has a single kind of blank to look for.
 */
#include "level/patterns/LevelPatterns.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/Json.h"

bool LevelPatterns::FromJsonText(std::string_view text, LevelPatterns& out, std::string* error) {
    // With exceptions switched off, a syntax error comes back as a discarded value, so that is
    // tested before anything else.
    engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        if (error) *error = "not valid JSON";
        return false;
    }
    // A null entry is a blank, as an empty one is.
    if (json.is_object()) {
        auto list = json.find("list");
        if (list != json.end() && list->is_array())
            for (auto& entry : *list)
                if (entry.is_null()) entry = "";
    }
    return engine::FromJson(json, out, error);
}

std::shared_ptr<LevelPatterns> LevelPatterns::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("Designed level '", resourcePath, "': cannot read ", file.string());
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto asset = std::make_shared<LevelPatterns>();
    std::string error;
    if (!FromJsonText(text.str(), *asset, &error)) {
        engine::Log::Error("Designed level '", resourcePath, "' does not read: ", error);
        return nullptr;
    }
    return asset;
}

int LevelPatterns::BlankCount() const {
    // A list of "p_1", null and "" counts 2.
    return int(std::count_if(list.begin(), list.end(), [](const std::string& e) { return IsBlank(e); }));
}
