/*
 * Turns resource paths into files under one root folder, keeps loaded assets in a type-erased
 * cache and runs queued completions on behalf of the typed templates in the header. A path passes
 * through Normalise first, and its output serves both as cache key and as the stem that Find
 * appends extensions to, so Find and List expect input that has already been checked. What they
 * reach on disk is checked again with links resolved, which a check of the text alone cannot do.
 * Root, cache and queue share one unlocked state object.
 */
#include "engine/data/Resources.h"

#include <cstdio>
#include <map>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct ResourceState {
    fs::path root = "assets";
    // The type is part of the key, so one path can be cached as two asset types, and the cast back
    // from void in Load always matches what was stored.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    std::vector<std::function<void()>> pending;
};

// Built on first use, so a call made during another object's static initialisation still finds a
// constructed state.
ResourceState& State() {
    static ResourceState state;
    return state;
}

// For quoting a caller's path in the log: control bytes (NUL above all) would cut
// or garble the line.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test below
        // 0x20, so UTF-8 text would come out escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

void Refuse(std::string_view path, std::string_view why) {
    Log::Error("Resources: refused path '", Printable(path), "': ", why);
}

// Component-wise, so "/assets-old" is not taken to be inside "/assets".
bool IsInside(const fs::path& root, const fs::path& candidate) {
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (r->empty()) continue;  // the trailing element of "/root/"
        // With root "/a/b", candidate "/a" runs out of elements and "/a/bc" differs at the second
        // name, so both fail. A candidate equal to the root passes, which List needs when it walks
        // the whole root.
        if (c == candidate.end() || *r != *c) return false;
    }
    return true;
}

// Resolves symbolic links in what exists of `target` and checks it stays in the root.
// `shown` is the caller's path, for the message.
bool StaysInside(const fs::path& canonicalRoot, const fs::path& target, std::string_view shown) {
    std::error_code ec;
    // The weak form accepts a path whose end does not exist, as when Find passes a name still
    // lacking its extension.
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (ec) {
        Refuse(shown, "it cannot be resolved (" + ec.message() + ")");
        return false;
    }
    if (!IsInside(canonicalRoot, resolved)) {
        Refuse(shown, "it leads outside the asset root " + canonicalRoot.string() + " (to " + resolved.string() +
                          ") through a symbolic link; keep assets inside the root");
        return false;
    }
    return true;
}

// IsInside compares element by element, so the root must be in the same resolved form as the
// targets; a relative "assets" would never match an absolute path.
fs::path CanonicalRoot() {
    std::error_code ec;
    fs::path root = fs::weakly_canonical(State().root, ec);
    return ec ? State().root : root;
}

std::string ExtensionList(const std::string& normalised, std::span<const std::string_view> extensions) {
    std::string list;
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        if (i > 0) list += i + 1 == extensions.size() ? " or " : ", ";
        list += normalised;
        list += extensions[i];
    }
    return list;
}

}  // namespace

// Requests still queued are kept, and since they load only in Pump, they resolve against the new
// root.
void Resources::SetRoot(fs::path root) {
    State().root = std::move(root);
    ClearCache();
}

const fs::path& Resources::Root() { return State().root; }

// "./Guns/./Pistol" becomes "Guns/Pistol", so both spellings share one cache entry. After a
// refusal the output may hold the elements accepted so far, so use it only when this returns true.
bool Resources::Normalise(std::string_view path, bool allowRoot, std::string& normalised) {
    normalised.clear();
    if (path.find('\0') != std::string_view::npos) {
        Refuse(path, "it contains a NUL character");
        return false;
    }
    if (path.starts_with('/')) {
        Refuse(path, "absolute paths are not allowed; use a name inside the asset root");
        return false;
    }
    if (path.find('\\') != std::string_view::npos) {
        Refuse(path, "backslashes are not allowed; separate folders with '/'");
        return false;
    }
    if (!path.empty()) {
        std::size_t start = 0;
        while (true) {
            const std::size_t slash = path.find('/', start);
            const std::string_view element = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
            if (element.empty()) {
                Refuse(path, "it has an empty element (a doubled or trailing '/')");
                return false;
            }
            if (element == "..") {
                Refuse(path, "'..' elements are not allowed; name the asset from the asset root");
                return false;
            }
            if (element != ".") {
                if (!normalised.empty()) normalised += '/';
                normalised += element;
            }
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
    }
    if (normalised.empty() && !allowRoot) {
        Refuse(path, "it names no asset; give a resource path such as \"Levels/level_1\"");
        return false;
    }
    return true;
}

fs::path Resources::Find(const std::string& normalised, std::span<const std::string_view> extensions,
                         bool logMissing) {
    const fs::path root = CanonicalRoot();
    // The folder part is checked even when no file turns up, so a link out of the
    // root reads as refused rather than as missing.
    if (!StaysInside(root, root / normalised, normalised)) return {};
    std::error_code ec;
    for (const std::string_view extension : extensions) {
        // Appended rather than set with replace_extension, which would turn "level.1" into
        // "level.json" instead of "level.1.json".
        fs::path file = root / (normalised + std::string(extension));
        if (!fs::is_regular_file(file, ec)) continue;
        // A match that leads out of the root ends the search; later extensions are not tried.
        if (!StaysInside(root, file, normalised + std::string(extension))) return {};
        return file;
    }
    if (logMissing) {
        std::string hint;
        for (const std::string_view extension : extensions)
            if (normalised.ends_with(extension)) hint = "; resource paths leave out the file extension";
        Log::Error("Resources: no asset '", normalised, "' (looked for ", ExtensionList(normalised, extensions), " in ",
                   State().root.string(), ")", hint);
    }
    return {};
}

std::vector<Resources::Found> Resources::List(const std::string& normalisedFolder,
                                              std::span<const std::string_view> extensions) {
    const fs::path root = CanonicalRoot();
    // Joining an empty name would leave a trailing separator on the root.
    const fs::path folder = normalisedFolder.empty() ? root : root / normalisedFolder;
    if (!StaysInside(root, folder, normalisedFolder)) return {};
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::Warning("Resources: no folder '", normalisedFolder, "' in ", State().root.string(),
                     "; LoadAll found nothing");
        return {};
    }

    // Keyed by resource path: std::string orders byte-wise, and a name found with
    // two extensions keeps the preferred one.
    std::map<std::string, std::pair<std::size_t, fs::path>> byPath;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& file = it->path();
        // An error on one entry only skips it, because the increment overwrites ec before the loop
        // tests it.
        if (!it->is_regular_file(ec)) continue;
        const std::string extension = file.extension().string();
        const auto match = std::find(extensions.begin(), extensions.end(), extension);
        if (match == extensions.end()) continue;
        // Taken from the root, not from the listed folder, so listing "Prefabs" yields
        // "Prefabs/Guns/Pistol", the key Load uses for the same asset.
        fs::path relative = file.lexically_relative(root);
        relative.replace_extension();
        std::string resourcePath = relative.generic_string();
        const std::size_t rank = std::size_t(match - extensions.begin());
        if (!StaysInside(root, file, relative.generic_string() + extension)) continue;
        auto [entry, added] = byPath.try_emplace(std::move(resourcePath), rank, file);
        // With extensions .json then .txt, X.txt has rank 1 and X.json rank 0, so X.json wins
        // whichever the walk meets first.
        if (!added && rank < entry->second.first) entry->second = {rank, file};
    }
    if (ec) Log::Warning("Resources: listing '", normalisedFolder, "' stopped early: ", ec.message());

    std::vector<Found> found;
    found.reserve(byPath.size());
    for (auto& [resourcePath, entry] : byPath) found.push_back({resourcePath, std::move(entry.second)});
    return found;
}

std::shared_ptr<void> Resources::Cached(std::type_index type, const std::string& normalised) {
    auto& cache = State().cache;
    const auto it = cache.find({type, normalised});
    return it == cache.end() ? nullptr : it->second;
}

// LoadFile stores only non-null assets, so a failed load is tried again on the next request.
void Resources::Store(std::type_index type, const std::string& normalised, std::shared_ptr<void> asset) {
    State().cache[{type, normalised}] = std::move(asset);
}

void Resources::LogLoaderFailure(const std::string& normalised, const char* what) {
    Log::Error("Resources: loading '", normalised, "' threw: ", what);
}

void Resources::LogCallbackFailure(const std::string& path, const char* what) {
    Log::Error("Resources: a completion callback for '", Printable(path), "' threw: ", what);
}

void Resources::Enqueue(std::function<void()> finish) { State().pending.push_back(std::move(finish)); }

void Resources::Pump() {
    // Swapped out first: requests made by the callbacks belong to the next Pump.
    auto batch = std::move(State().pending);
    State().pending.clear();
    // Callbacks may enqueue while this loop runs, which would invalidate iterators into the live
    // queue. Nothing is caught here: the queued function must contain its own exceptions, or the
    // rest of the batch is lost.
    for (auto& finish : batch) finish();
}

// During a Pump this counts only requests made since it began, as the running batch has left the
// queue.
std::size_t Resources::PendingCount() { return State().pending.size(); }

std::size_t Resources::UnloadUnused() {
    auto& cache = State().cache;
    std::size_t unloaded = 0;
    for (bool freed = true; freed;) {
        freed = false;
        for (auto it = cache.begin(); it != cache.end();) {
            // A count of one means the cache is the sole owner. If A holds B and B is visited
            // first, B has count 2 and stays, A goes, and the next pass frees B. Assets that hold
            // each other never drop to one and stay cached.
            if (it->second.use_count() == 1) {
                it = cache.erase(it);
                ++unloaded;
                freed = true;
            } else {
                ++it;
            }
        }
    }
    return unloaded;
}

void Resources::ClearCache() { State().cache.clear(); }

}  // namespace engine
