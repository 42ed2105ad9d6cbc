/*
 * Converts between a resource path in data and a loaded pattern list that remembers its path and
 * short name.
 */
#include "level/world/DesignedLevel.h"

#include "engine/data/Fields.h"
#include "engine/data/Resources.h"

DesignedLevel DesignedLevel::Load(std::string_view path) {
    DesignedLevel level;
    level.asset = engine::Resources::Load<LevelPatterns>(path);
    level.path = std::string(path);
    const auto slash = path.rfind('/');
    // Without a slash the whole path is the name.
    level.name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return level;
}

namespace engine {

bool FieldTraits<DesignedLevel>::Read(const Json& j, DesignedLevel& v, FieldReader& r) {
    if (j.is_null()) {
        v = {};
        return true;
    }
    if (!ExpectType(j, j.is_string(), "a resource path", r)) return false;
    // Loading into a local first leaves v as it was when the read fails.
    DesignedLevel level = DesignedLevel::Load(j.get<std::string>());
    if (!level) {
        r.Fail("no designed level '" + level.path + "'");
        return false;
    }
    v = std::move(level);
    return true;
}

// A path whose asset is null is not written; Read takes the null back as no level.
Json FieldTraits<DesignedLevel>::Write(const DesignedLevel& v) { return v.asset ? Json(v.path) : Json(); }

}  // namespace engine
