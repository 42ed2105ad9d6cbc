/*
 * Reads a whole file into one string, drops a leading byte-order mark and wraps the rest in a
 * shared asset named after its resource path. Failing to open or to read ends in a log line and
 * null.
 */
#include "engine/data/TextAsset.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<TextAsset> TextAsset::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
    // Binary mode keeps line endings exactly as stored.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("TextAsset: cannot open '", resourcePath, "' (", file.string(), "): ", std::strerror(errno));
        return nullptr;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Error("TextAsset: reading '", resourcePath, "' (", file.string(), ") failed");
        return nullptr;
    }
    // Editors on some systems write one; it is not part of the text.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);

    const std::size_t slash = resourcePath.rfind('/');
    // A path without a slash is the name as it stands.
    std::string name(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
    return std::make_shared<TextAsset>(std::move(name), std::move(text));
}

}  // namespace engine
