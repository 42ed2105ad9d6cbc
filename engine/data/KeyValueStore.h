#pragma once
// The engine's key-value store: ints, floats and strings under string keys, held in memory
// while the game runs and written to an SQLite file by Flush().
//
// File layout (readable with any SQLite tool):
//   CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value)
// where `type` is 'int', 'float' or 'string' and `value` has the matching SQLite type.
// Rows of any other type, or whose value does not match their type, are skipped on load with a
// warning and left in the file untouched (DeleteAll included) unless the game sets that key:
// a newer build's data survives a session of an older one.
//
// Durability: WAL journal with synchronous=FULL, so a flushed change survives a killed process
// (and a power cut); changes not yet flushed live only in memory.
//
// Single-threaded: use one store from the main thread only.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace engine {

class KeyValueStore {
public:
    // A store with no file: Flush() succeeds and writes nothing. For tests, and for running on
    // when the save file cannot be opened.
    KeyValueStore();

    // Opens or creates `file` (and its folder) and loads all of it into memory.
    // A file that is not a readable store (not SQLite, corrupt, or a `prefs` table of another
    // shape) is renamed to "<file>.unreadable-<unix time>" (never overwriting an earlier one)
    // and the store starts empty at `file`. Returns nullopt, with an error logged, when the
    // file cannot be opened, created or written at all (including when another process holds
    // it locked: a busy file is never set aside). With `error`, the reason (which does not repeat
    // the file's name) is put there instead of being logged, for a caller that reports it itself.
    [[nodiscard]] static std::optional<KeyValueStore> Open(const std::filesystem::path& file, std::string* error = nullptr);

    // Does not flush: the engine flushes explicitly on a normal exit, and writing from a
    // destructor (possibly during unwinding) would hide errors. Dropped changes are logged.
    ~KeyValueStore();
    KeyValueStore(KeyValueStore&& other) noexcept;
    KeyValueStore& operator=(KeyValueStore&& other) noexcept;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A get of a missing key, or of a key holding another type, returns `def`.
    // A set replaces whatever the key held, whatever its type.
    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    void SetInt(std::string_view key, int value);
    // NaN is stored by SQLite as NULL and so does not survive a reload.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last successful flush in one transaction. Returns false,
    // with an error logged (and kept in LastFlushError), if it could not; the changes then stay
    // pending for the next call. With nothing pending it touches no file. A lock held by another
    // program is waited for up to `lockWait` (never less than a quarter second): the last flush of
    // a session passes a few seconds, a flush during play keeps the short wait.
    bool Flush(std::chrono::milliseconds lockWait = {});
    const std::string& LastFlushError() const { return lastFlushError_; }

    bool HasUnflushedChanges() const { return !pending_.empty(); }
    // A number that changes whenever a value is set or deleted and that no other store has had:
    // something worked out from the store's values holds while it stays the same.
    std::uint64_t Revision() const { return revision_; }
    // Empty for a store with no file.
    const std::filesystem::path& File() const { return file_; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Value = std::variant<int, float, std::string>;
    struct Database;

    void MarkPending(std::string_view key);
    template <class T> const T* Find(std::string_view key) const;

    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
    // Keys set or deleted since the last flush; a key not in values_ is a delete. DeleteAll()
    // turns every held key into a delete, which is what keeps unreadable rows in the file.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> pending_;
    std::filesystem::path file_;
    std::string lastFlushError_;
    std::unique_ptr<Database> db_;  // null for a store with no file
    static std::uint64_t NextRevision();
    std::uint64_t revision_ = NextRevision();
};

}  // namespace engine
