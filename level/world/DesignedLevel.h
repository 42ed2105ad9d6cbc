#pragma once
// A designed level as the worlds, the boss lists and the secret-mission lists name it: the pattern
// list asset together with its asset name, which the remote overrides of designed levels match.
// In a data page or a template it is the list's resource path, like any asset field.
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/FieldTraitsFwd.h"
#include "level/patterns/LevelPatterns.h"

struct DesignedLevel {
    std::shared_ptr<const LevelPatterns> asset;  // null: none
    std::string name;                            // the last element of the path: "level_0_3"
    std::string path;                            // the resource path: "Levels/World_0/level_0_3"

    // Loads the list at `path` (null, logged by the loader, when it is missing).
    static DesignedLevel Load(std::string_view path);
    explicit operator bool() const { return asset != nullptr; }
};

namespace engine {
template <> struct FieldTraits<DesignedLevel> {
    // A missing list fails the read, as any asset field does; null reads as none.
    static bool Read(const Json& j, DesignedLevel& v, FieldReader& r);
    static Json Write(const DesignedLevel& v);
};
}  // namespace engine
