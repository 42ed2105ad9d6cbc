#pragma once
// A designed level: the pattern names in path order, a data page ("list"). An entry that is empty
// or null is a blank, filled at random when the level is built.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/FieldList.h"

struct LevelPatterns {
    std::vector<std::string> list;
    ENGINE_FIELDS(list)

    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    // Null (logged, naming the asset) when the file does not read; null entries read as blanks.
    static std::shared_ptr<LevelPatterns> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
    // The same from JSON text; false (with `error`) when it does not read.
    static bool FromJsonText(std::string_view text, LevelPatterns& out, std::string* error = nullptr);

    static bool IsBlank(std::string_view entry) { return entry.empty(); }
    int BlankCount() const;
};
