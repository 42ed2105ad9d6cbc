#pragma once
// Assets by resource path inside the asset root: "Prefabs/Guns/Pistol" names
// <root>/Prefabs/Guns/Pistol.json (or whichever extension the asset type reads).
//
// Main-thread API: every call, and every completion callback, happens on the main
// thread. Nothing here locks.
//
// A resource path is '/'-separated, relative, without file extension. Refused (logged
// as an error, answered with null or empty): absolute paths, '..' elements, empty
// elements (doubled or trailing '/'), backslashes, NUL, and any path that resolves
// outside the root through a symbolic link. '.' elements are dropped.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// An asset type lists the extensions it reads, in order of preference (when
// "X.txt" and "X.json" both exist, the earlier extension wins), and builds itself
// from one file. LoadFromFile returns null after logging why the file is unusable.
template <class T>
concept AssetType = requires(const std::filesystem::path& file, std::string_view resourcePath) {
    { std::span<const std::string_view>(T::Extensions) };
    requires T::Extensions.size() > 0;
    { T::LoadFromFile(file, resourcePath) } -> std::convertible_to<std::shared_ptr<T>>;
};

class Resources;

// The answer to LoadAsync. Copies share one load. The load completes inside a later
// Resources::Pump, never inside LoadAsync, so a caller can attach its callback first.
template <AssetType T>
class ResourceRequest {
public:
    using Callback = std::function<void(const std::shared_ptr<T>&)>;

    bool IsDone() const { return state_->done; }
    // 0 while waiting, 1 when done: the load itself happens in one step inside Pump.
    float Progress() const { return state_->done ? 1.0f : 0.0f; }
    // Null until done, and after it too when the asset is missing or its path refused.
    const std::shared_ptr<T>& Asset() const { return state_->asset; }
    const std::string& Path() const { return state_->path; }

    // Called once, on completion; at once if the request is already done.
    void OnCompleted(Callback callback) const {
        if (state_->done) {
            callback(state_->asset);
            return;
        }
        state_->callbacks.push_back(std::move(callback));
    }

private:
    friend class Resources;
    struct State {
        std::string path;
        bool done = false;
        std::shared_ptr<T> asset;
        std::vector<Callback> callbacks;
    };
    explicit ResourceRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

class Resources {
public:
    // Changing the root empties the cache: cached paths were relative to the old one.
    // Until set, the root is "assets" in the working folder.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // Cached per (type, normalised path): loading again gives the same pointer until
    // UnloadUnused or ClearCache lets it go. Missing or refused: null, logged.
    template <AssetType T> static std::shared_ptr<T> Load(std::string_view path);

    // Every T in `folder` and its subfolders, sorted byte-wise by resource path, each
    // cached as Load would. "" is the whole root. A missing folder gives an empty
    // list and a warning; files that fail to load are left out (their loader logs).
    // Symbolic links to folders are not followed.
    template <AssetType T> static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder);

    // Whether Load<T>(path) would find a file. Logs only a refused path.
    template <AssetType T> static bool Exists(std::string_view path);

    // The load runs inside the next Pump on the main thread (so LoadFromFile need
    // not be thread-safe), cached asset or not. A request made inside a completion
    // callback waits for the Pump after.
    template <AssetType T> static ResourceRequest<T> LoadAsync(std::string_view path);

    // Completes the requests made before this call; the engine calls it once a frame.
    // A callback that throws is logged and the rest still run.
    static void Pump();
    static std::size_t PendingCount();

    // Drops cached assets nobody else holds (repeating while that frees more, so an
    // asset held only by another unused asset goes too); returns how many went.
    static std::size_t UnloadUnused();
    // Forgets every cached asset; holders keep theirs, the next Load reads afresh.
    static void ClearCache();

private:
    struct Found {
        std::string resourcePath;
        std::filesystem::path file;
    };

    // Checks a resource path and returns it normalised, or logs why it is refused.
    // `allowRoot` lets "" (or ".") stand for the root folder itself.
    static bool Normalise(std::string_view path, bool allowRoot, std::string& normalised);
    // The file for a normalised path, trying extensions in order; empty if none.
    static std::filesystem::path Find(const std::string& normalised, std::span<const std::string_view> extensions,
                                      bool logMissing);
    static std::vector<Found> List(const std::string& normalisedFolder, std::span<const std::string_view> extensions);

    static std::shared_ptr<void> Cached(std::type_index type, const std::string& normalised);
    static void Store(std::type_index type, const std::string& normalised, std::shared_ptr<void> asset);
    static void LogLoaderFailure(const std::string& normalised, const char* what);
    static void LogCallbackFailure(const std::string& path, const char* what);
    static void Enqueue(std::function<void()> finish);

    template <AssetType T> static constexpr bool ValidExtensions() {
        return std::ranges::all_of(T::Extensions, [](std::string_view e) { return e.size() > 1 && e[0] == '.'; });
    }

    template <AssetType T> static std::shared_ptr<T> LoadFile(const std::string& normalised,
                                                              const std::filesystem::path& file) {
        std::shared_ptr<T> asset;
        // An asset type's bug or bad content must not take the game down with it.
        try {
            asset = T::LoadFromFile(file, normalised);
        } catch (const std::exception& e) {
            LogLoaderFailure(normalised, e.what());
        } catch (...) {
            LogLoaderFailure(normalised, "unknown exception");
        }
        if (asset) Store(std::type_index(typeid(T)), normalised, asset);
        return asset;
    }
};

template <AssetType T> std::shared_ptr<T> Resources::Load(std::string_view path) {
    static_assert(ValidExtensions<T>(), "asset extensions start with '.', like \".json\"");
    std::string normalised;
    if (!Normalise(path, false, normalised)) return nullptr;
    if (auto cached = Cached(std::type_index(typeid(T)), normalised)) return std::static_pointer_cast<T>(cached);
    const std::filesystem::path file = Find(normalised, T::Extensions, true);
    if (file.empty()) return nullptr;
    return LoadFile<T>(normalised, file);
}

template <AssetType T> std::vector<std::shared_ptr<T>> Resources::LoadAll(std::string_view folder) {
    static_assert(ValidExtensions<T>(), "asset extensions start with '.', like \".json\"");
    std::vector<std::shared_ptr<T>> assets;
    std::string normalised;
    if (!Normalise(folder, true, normalised)) return assets;
    for (const Found& found : List(normalised, T::Extensions)) {
        std::shared_ptr<T> asset;
        if (auto cached = Cached(std::type_index(typeid(T)), found.resourcePath))
            asset = std::static_pointer_cast<T>(cached);
        else
            asset = LoadFile<T>(found.resourcePath, found.file);
        if (asset) assets.push_back(std::move(asset));
    }
    return assets;
}

template <AssetType T> bool Resources::Exists(std::string_view path) {
    std::string normalised;
    if (!Normalise(path, false, normalised)) return false;
    if (Cached(std::type_index(typeid(T)), normalised)) return true;
    return !Find(normalised, T::Extensions, false).empty();
}

template <AssetType T> ResourceRequest<T> Resources::LoadAsync(std::string_view path) {
    using State = typename ResourceRequest<T>::State;
    auto state = std::make_shared<State>();
    state->path = std::string(path);
    Enqueue([state] {
        state->asset = Load<T>(state->path);
        state->done = true;
        // Moved out first: a callback may attach another callback to this request.
        auto callbacks = std::move(state->callbacks);
        state->callbacks.clear();
        for (auto& callback : callbacks) {
            try {
                callback(state->asset);
            } catch (const std::exception& e) {
                LogCallbackFailure(state->path, e.what());
            } catch (...) {
                LogCallbackFailure(state->path, "unknown exception");
            }
        }
    });
    return ResourceRequest<T>(std::move(state));
}

}  // namespace engine
