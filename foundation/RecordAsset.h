#pragma once
// Data pages stored as one JSON record per file (weapon pages, outfit pages, add-on sets, the
// sound catalogue): the shared LoadFromFile of such asset types.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"

// Null, with an error naming the asset and the failing fields, when the file cannot be read or
// does not read as a T; keys T lacks are ignored and missing ones keep their defaults.
template <class T>
std::shared_ptr<T> LoadRecordAsset(const std::filesystem::path& file, std::string_view resourcePath) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("Data page '", resourcePath, "': cannot read ", file.string());
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto asset = std::make_shared<T>();
    std::string error;
    if (!engine::FromJsonText(text.str(), *asset, &error)) {
        engine::Log::Error("Data page '", resourcePath, "' does not read: ", error);
        return nullptr;
    }
    return asset;
}
