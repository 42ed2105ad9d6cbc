/*
 * Keeps typed values in memory and saves them to a one-table SQLite file. Open checks the file,
 * loads its rows into a map and prepares the statements for later writes; a file that proves
 * unreadable is renamed and a new one takes its place. Getters and setters then work on the map
 * alone, and a change to it puts the key in a pending set. Flush writes the pending keys in one
 * transaction, choosing between write and delete by whether the key is still in the map. Nothing
 * is saved without Flush: the destructor drops pending changes with a warning.
 */
#include "engine/data/KeyValueStore.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Long enough to ride out a tool reading the save; short enough that a held lock fails a
// flush (which then retries later) instead of stalling a frame for long.
constexpr int kBusyTimeoutMs = 250;

// These tags are stored in the `type` column and compared again on load, so changing one makes
// rows already saved under it be skipped.
constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeFloat = "float";
constexpr std::string_view kTypeString = "string";

// Owns one prepared statement and finalizes it on destruction. Copying is deleted because two
// owners would finalize the same handle twice.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    // Finalizing first lets one Statement be prepared again for another query, as CheckShape does;
    // on a null handle that is a no-op.
    int Prepare(sqlite3* db, std::string_view sql) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        return sqlite3_prepare_v3(db, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    }
    sqlite3_stmt* get() const { return stmt_; }
    // Steps once and resets, so the statement holds no read or write lock afterwards.
    int Run() {
        const int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        return rc;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The view points into SQLite's own buffer and dies with the next step, reset or finalize of
// `stmt`, so copy it to keep it. The text is fetched before its length because the fetch may
// convert the value. SQL NULL gives an empty view.
std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string_view(text, std::size_t(sqlite3_column_bytes(stmt, column))) : std::string_view();
}

// Folds ASCII letters only, which is enough for the column names and declared types it compares.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The errors that mean the bytes on disk are not a store we can read. Anything else (busy,
// I/O, permissions, memory) says nothing about the file and must never get it set aside.
bool MeansUnreadable(int rc) {
    // The connection reports extended codes, whose low byte is the primary code: 267 (a kind of
    // corruption) & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

const char* KindName(int kind) {
    switch (kind) {
        case SQLITE_INTEGER: return "integer";
        case SQLITE_FLOAT: return "real";
        case SQLITE_TEXT: return "text";
        case SQLITE_BLOB: return "blob";
        default: return "null";
    }
}

// `+=` extends the file name itself, where `/=` would add a new path component.
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

}  // namespace

// The open connection with the statements Flush reuses. A store without one lives in memory only.
struct KeyValueStore::Database {
    // The difference decides the file's fate in Open: Unreadable gets it moved aside and replaced,
    // Failed leaves it where it is and makes Open fail.
    enum class Status { Ok, Unreadable, Failed };

    struct Close {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    // Declared before the statements so it is closed after they are finalized.
    std::unique_ptr<sqlite3, Close> connection;
    // The same handle that `connection` owns, kept raw for the C calls; it is not closed through
    // this pointer.
    sqlite3* db = nullptr;
    Statement begin, commit, rollback, upsert, remove;

    // The handle is null when SQLite could not allocate the connection, hence the fixed text.
    // Otherwise this is the latest error on the connection, so read it before making another call.
    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    // Runs one statement that returns nothing (or rows to be ignored).
    int Exec(std::string_view sql) {
        Statement stmt;
        int rc = stmt.Prepare(db, sql);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {}
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Opens `file` and loads its rows into `store`. On Unreadable or Failed, `reason` says why.
    static Status Load(const std::filesystem::path& file, KeyValueStore& store, std::string& reason);

private:
    Status Classify(int rc, std::string_view what, std::string& reason) const {
        reason = std::string(what) + ": " + Error();
        return MeansUnreadable(rc) ? Status::Unreadable : Status::Failed;
    }
    Status Check(std::string& reason);
    Status CheckShape(bool& exists, std::string& reason);
    Status ReadRows(const std::filesystem::path& file, KeyValueStore& store, std::string& reason);
    Status Prepare(std::string& reason);
};

// Works in a fixed order: open, verify, read the rows, set up the file, prepare the statements.
// The store receives the connection only at the end, so an early return closes it and leaves
// `store.db_` untouched.
KeyValueStore::Database::Status KeyValueStore::Database::Load(const std::filesystem::path& file,
                                                              KeyValueStore& store, std::string& reason) {
    auto database = std::make_unique<Database>();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
    int rc = sqlite3_open_v2(file.c_str(), &database->db, flags, nullptr);
    // Ownership is taken before `rc` is looked at, since a failed open can still hand back a
    // handle that must be closed.
    database->connection.reset(database->db);
    if (rc != SQLITE_OK) return database->Classify(rc, "cannot open or create it", reason);
    sqlite3_busy_timeout(database->db, kBusyTimeoutMs);
    // SQLite may fall back to read-only access when a file is write-protected. Reads would then
    // work but no flush could, so this is refused at once.
    if (sqlite3_db_readonly(database->db, "main") == 1) {
        reason = "it can only be opened read-only";
        return Status::Failed;
    }

    // The checks precede the setup statements below, so a file rejected here is not switched to
    // WAL or given a table first.
    if (const Status status = database->Check(reason); status != Status::Ok) return status;
    bool exists = false;
    if (const Status status = database->CheckShape(exists, reason); status != Status::Ok) return status;
    if (exists) {
        if (const Status status = database->ReadRows(file, store, reason); status != Status::Ok) return status;
    }

    // WAL: a commit is one append plus one sync, and a killed writer leaves the last commit
    // intact. FULL syncs at every commit, so a flush also survives a power cut.
    const char* const setup[] = {
        "PRAGMA journal_mode=WAL",
        "PRAGMA synchronous=FULL",
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value)",
    };
    for (const char* sql : setup) {
        rc = database->Exec(sql);
        if (rc != SQLITE_OK) return database->Classify(rc, sql, reason);
    }
    // Must follow the table's creation: the upsert and the delete cannot be compiled while `prefs`
    // does not exist.
    if (const Status status = database->Prepare(reason); status != Status::Ok) return status;
    store.db_ = std::move(database);
    return Status::Ok;
}

// Reads every page, so corruption shows now rather than as a failed flush later.
KeyValueStore::Database::Status KeyValueStore::Database::Check(std::string& reason) {
    // A sound database, a brand-new empty one included, answers with the single row "ok".
    // Otherwise the rows describe problems, and the first is enough for `reason`.
    Statement stmt;
    int rc = stmt.Prepare(db, "PRAGMA quick_check");
    if (rc != SQLITE_OK) return Classify(rc, "reading it", reason);
    rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        const std::string_view result = ColumnText(stmt.get(), 0);
        if (result == "ok") return Status::Ok;
        reason = "integrity check: " + std::string(result);
        return Status::Unreadable;
    }
    return Classify(rc, "reading it", reason);
}

KeyValueStore::Database::Status KeyValueStore::Database::CheckShape(bool& exists, std::string& reason) {
    Statement stmt;
    // SQLite treats table names without regard to case, so the lookup does too: a table called
    // "Prefs" is the one later statements would use. The type column tells a table from a view or
    // an index of that name.
    int rc = stmt.Prepare(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE");
    if (rc != SQLITE_OK) return Classify(rc, "reading its schema", reason);
    rc = sqlite3_step(stmt.get());
    // No such entry leaves `exists` false: Load then skips reading rows and creates the table.
    if (rc == SQLITE_DONE) return Status::Ok;
    if (rc != SQLITE_ROW) return Classify(rc, "reading its schema", reason);
    if (ColumnText(stmt.get(), 0) != "table") {
        reason = "'prefs' is not a table";
        return Status::Unreadable;
    }
    exists = true;

    // Exactly key TEXT PRIMARY KEY, type TEXT, value (no affinity, so values keep their type).
    rc = stmt.Prepare(db, "SELECT name, type, pk FROM pragma_table_info('prefs')");
    if (rc != SQLITE_OK) return Classify(rc, "reading its schema", reason);
    int columns = 0;
    bool shapeOk = true;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        ++columns;
        const std::string_view name = ColumnText(stmt.get(), 0);
        const std::string_view declared = ColumnText(stmt.get(), 1);
        const bool primary = sqlite3_column_int(stmt.get(), 2) != 0;
        if (EqualsNoCase(name, "key")) {
            shapeOk &= EqualsNoCase(declared, "TEXT") && primary;
        } else if (EqualsNoCase(name, "type")) {
            shapeOk &= EqualsNoCase(declared, "TEXT") && !primary;
        } else if (EqualsNoCase(name, "value")) {
            // A declared BLOB is accepted as well, because that affinity also stores values
            // unconverted.
            shapeOk &= (declared.empty() || EqualsNoCase(declared, "BLOB")) && !primary;
        } else {
            shapeOk = false;
        }
    }
    if (rc != SQLITE_DONE) return Classify(rc, "reading its schema", reason);
    // The count catches missing columns, which the loop cannot see: a table of just `key` and
    // `type` passes each test above but has 2 columns.
    if (!shapeOk || columns != 3) {
        reason = "table 'prefs' is not (key TEXT PRIMARY KEY, type TEXT, value)";
        return Status::Unreadable;
    }
    return Status::Ok;
}

// Loads the rows whose tag and stored type agree. A mismatch is logged and skipped rather than
// failing the load, and the row stays in the file until a value set under the same key overwrites
// it.
KeyValueStore::Database::Status KeyValueStore::Database::ReadRows(const std::filesystem::path& file,
                                                                  KeyValueStore& store, std::string& reason) {
    Statement stmt;
    int rc = stmt.Prepare(db, "SELECT key, type, value FROM prefs");
    if (rc != SQLITE_OK) return Classify(rc, "reading table prefs", reason);
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = stmt.get();
        // The storage types are read before the text of the same column, because fetching text can
        // convert the value and make the reported type meaningless.
        const int keyKind = sqlite3_column_type(row, 0);
        const std::string_view type = ColumnText(row, 1);
        const int valueKind = sqlite3_column_type(row, 2);
        const std::string_view key = ColumnText(row, 0);
        std::optional<Value> value;
        if (keyKind == SQLITE_TEXT) {
            if (type == kTypeInt && valueKind == SQLITE_INTEGER) {
                // Read as 64 bits so that a number too big for int is noticed: 3000000000 leaves
                // `value` empty and the row is skipped instead of wrapping to a negative number.
                const sqlite3_int64 number = sqlite3_column_int64(row, 2);
                if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
                    value = int(number);
                }
            } else if (type == kTypeFloat && (valueKind == SQLITE_FLOAT || valueKind == SQLITE_INTEGER)) {
                // An integer is accepted under the float tag, so a stored 3 reads as 3.0.
                value = float(sqlite3_column_double(row, 2));
            } else if (type == kTypeString && valueKind == SQLITE_TEXT) {
                value = std::string(ColumnText(row, 2));
            }
        }
        if (keyKind != SQLITE_TEXT) {
            Log::Warning("KeyValueStore: skipped a row in ", file, " whose key is of SQLite type ",
                         KindName(keyKind), " (not text); the row is left in the file");
            continue;
        }
        if (!value) {
            Log::Warning("KeyValueStore: skipped key '", key, "' in ", file, ": type '", type,
                         "' with a value of SQLite type ", KindName(valueKind),
                         " is not one this build reads; the row is left in the file");
            continue;
        }
        // Goes straight into the map, not through a setter, so loaded keys are not pending and the
        // next flush does not rewrite them.
        store.values_.insert_or_assign(std::string(key), std::move(*value));
    }
    if (rc != SQLITE_DONE) {
        // A read that broke off midway must not leave some of the rows looking like the whole
        // store.
        store.values_.clear();
        return Classify(rc, "reading table prefs", reason);
    }
    return Status::Ok;
}

// Compiles the statements once for use by each flush. BEGIN IMMEDIATE takes the write lock up
// front, so another writer makes the flush fail at "begin" rather than partway through its
// changes.
KeyValueStore::Database::Status KeyValueStore::Database::Prepare(std::string& reason) {
    const std::pair<Statement*, std::string_view> statements[] = {
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&upsert, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                  "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&remove, "DELETE FROM prefs WHERE key = ?1"},
    };
    for (const auto& [statement, sql] : statements) {
        const int rc = statement->Prepare(db, sql);
        if (rc != SQLITE_OK) return Classify(rc, sql, reason);
    }
    return Status::Ok;
}

namespace {

// "<file>.unreadable-<unix time>", with "-<n>" added if that name (or its side files) is taken.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    // For a file "save" at time 1000 this tries "save.unreadable-1000", then
    // "save.unreadable-1000-1", then "-2" in place of "-1".
    const std::filesystem::path base = WithSuffix(file, ".unreadable-" + std::to_string(std::time(nullptr)));
    std::filesystem::path candidate = base;
    for (int n = 1;; ++n) {
        std::error_code ec;
        bool taken = false;
        for (std::string_view side : {"", "-wal", "-journal", "-shm"}) {
            // symlink_status does not follow links, so a dangling link counts as taken too.
            taken |= std::filesystem::symlink_status(WithSuffix(candidate, side), ec).type() !=
                     std::filesystem::file_type::not_found;
        }
        if (!taken) return candidate;
        candidate = WithSuffix(base, "-" + std::to_string(n));
    }
}

// Moves the file and its journal side files together: a journal left behind would be
// replayed into the fresh store.
bool SetAside(const std::filesystem::path& file, const std::filesystem::path& aside, std::string& error) {
    std::error_code ec;
    // The main file goes first: if this rename fails, nothing has moved.
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (std::string_view side : {"-wal", "-journal", "-shm"}) {
        const std::filesystem::path from = WithSuffix(file, side);
        if (std::filesystem::symlink_status(from, ec).type() == std::filesystem::file_type::not_found) continue;
        // The suffix goes on the new name, so the journal still matches its database and SQLite
        // can find it there.
        std::filesystem::rename(from, WithSuffix(aside, side), ec);
        if (ec) {
            error = "moving " + from.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace

// Without a database the store works in memory only, and Flush has nothing to write.
KeyValueStore::KeyValueStore() = default;

// Returns a ready store or nullopt. The reason goes to `error` when given and to the log
// otherwise, not to both.
std::optional<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::optional<KeyValueStore> {
        if (error) *error = why;
        else Log::Error("KeyValueStore: cannot use save file ", file.string(), ": ", why);
        return std::nullopt;
    };
    // A bare name such as "save.db" has no parent, and there is no folder to create.
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return fail("cannot create its folder: " + ec.message());
    }

    KeyValueStore store;
    std::string reason;
    Database::Status status = Database::Load(file, store, reason);
    if (status == Database::Status::Unreadable) {
        const std::filesystem::path aside = AsideName(file);
        std::string why;
        if (!SetAside(file, aside, why))
            return fail("it is not a readable store (" + reason + ") and could not be moved to " + aside.string() + ": " + why);
        Log::Warning("KeyValueStore: save file ", file, " is not a readable store (", reason,
                     "); moved it to ", aside, " and starting with an empty store");
        store.values_.clear();
        // Tried once more only: if the new file cannot be loaded either, whatever the status, the
        // check below reports it and nothing else is moved.
        status = Database::Load(file, store, reason);
    }
    if (status != Database::Status::Ok) return fail(reason);
    store.file_ = file;
    return store;
}

// A moved-from store has no database and no pending keys, so it is destroyed without this warning.
KeyValueStore::~KeyValueStore() {
    if (db_ && !pending_.empty()) {
        Log::Warning("KeyValueStore: closing ", file_, " with ", pending_.size(),
                     " unflushed changes; they are dropped");
    }
}

// Moved-from containers are valid but hold unspecified contents, so they are cleared explicitly.
// `other` gets a new revision because its contents changed as well.
KeyValueStore::KeyValueStore(KeyValueStore&& other) noexcept
    : values_(std::move(other.values_)),
      pending_(std::move(other.pending_)),
      file_(std::move(other.file_)),
      lastFlushError_(std::move(other.lastFlushError_)),
      db_(std::move(other.db_)) {
    other.revision_ = NextRevision();
    other.values_.clear();
    other.pending_.clear();
    other.file_.clear();
}

// The old contents end up in `taken`, whose destructor closes the old database and warns if
// changes were still pending there. Flush first to keep them.
KeyValueStore& KeyValueStore::operator=(KeyValueStore&& other) noexcept {
    if (this != &other) {
        KeyValueStore taken(std::move(other));
        std::swap(values_, taken.values_);
        std::swap(pending_, taken.pending_);
        std::swap(file_, taken.file_);
        std::swap(lastFlushError_, taken.lastFlushError_);
        std::swap(db_, taken.db_);
        revision_ = NextRevision();
    }
    return *this;
}

// Gives null both for a missing key and for a value of another type; there is no conversion. The
// pointer refers into the map, so use it before the next change.
template <class T> const T* KeyValueStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

// True for a value of any type, so GetInt can still return its default for a key that exists: one
// holding 2.5 as a float, for example.
bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int KeyValueStore::GetInt(std::string_view key, int def) const {
    const int* value = Find<int>(key);
    return value ? *value : def;
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
    const float* value = Find<float>(key);
    return value ? *value : def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(def);
}

// One counter serves all stores in the process, so a number is not shared between two stores or
// two states. It is atomic because stores may live on different threads.
std::uint64_t KeyValueStore::NextRevision() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// Only the key is remembered, and Flush looks the value up later: a key set ten times between
// flushes is written once, with its last value. The lookup avoids building a string for a key
// already in the set.
void KeyValueStore::MarkPending(std::string_view key) {
    revision_ = NextRevision();
    if (pending_.find(key) == pending_.end()) pending_.emplace(key);
}

// Assigning replaces a value of any earlier type. The key becomes pending and the revision moves
// on even when the new value equals the old one.
void KeyValueStore::SetInt(std::string_view key, int value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(key, value);
    }
    MarkPending(key);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(key, value);
    }
    MarkPending(key);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else if (auto* text = std::get_if<std::string>(&it->second)) {
        text->assign(value);  // reuses the buffer
    } else {
        it->second = std::string(value);
    }
    MarkPending(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;  // nothing of ours in the file under that key
    // Extracting the node lets its key string move into `pending_` without a copy. Until then the
    // node keeps that string alive, so `key` may itself be a view of it.
    auto node = values_.extract(it);
    revision_ = NextRevision();
    if (pending_.find(key) == pending_.end()) pending_.insert(std::move(node.key()));
}

// Turns the loaded and newly set keys into pending deletes; keys already pending stay so. Rows
// skipped on load were not in the map and remain in the file.
void KeyValueStore::DeleteAll() {
    revision_ = NextRevision();
    while (!values_.empty()) {
        auto node = values_.extract(values_.begin());
        if (pending_.find(node.key()) == pending_.end()) pending_.insert(std::move(node.key()));
    }
}

// Writes all pending changes or none: on failure they stay pending and the next call tries again.
bool KeyValueStore::Flush(std::chrono::milliseconds lockWait) {
    if (!db_) {
        // Keys are collected in memory-only stores too, so they are dropped here and the flush
        // counts as a success.
        pending_.clear();
        return true;
    }
    if (pending_.empty()) return true;

    Database& database = *db_;
    // A wait can only lengthen the default: 100 ms leaves 250 in force, 2000 ms applies for this
    // flush and is then restored to 250 on each way out.
    const bool longWait = lockWait.count() > kBusyTimeoutMs;
    if (longWait) sqlite3_busy_timeout(database.db, int(lockWait.count()));
    struct RestoreWait {
        sqlite3* db;
        bool on;
        ~RestoreWait() {
            if (on) sqlite3_busy_timeout(db, kBusyTimeoutMs);
        }
    } restore{database.db, longWait};
    const auto fail = [&](std::string_view step) {
        // Copied before the rollback, which would replace the connection's error message.
        lastFlushError_ = database.Error();
        Log::Error("KeyValueStore: flush of ", pending_.size(), " changes to ", file_, " failed at ", step, " (",
                   lastFlushError_, "); they stay pending for the next flush");
        // Autocommit is on when no transaction is open, as after a failed begin or when SQLite has
        // already rolled back by itself; a ROLLBACK would then be an error.
        if (!sqlite3_get_autocommit(database.db)) database.rollback.Run();
        return false;
    };

    if (database.begin.Run() != SQLITE_DONE) return fail("begin");
    for (const std::string& key : pending_) {
        // A pending key that is gone from the map means a delete. One set and deleted between two
        // flushes has no row, and deleting nothing still succeeds.
        const auto it = values_.find(key);
        Statement& statement = it == values_.end() ? database.remove : database.upsert;
        sqlite3_stmt* stmt = statement.get();
        // The key and value outlive the step, so SQLite need not copy them.
        sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (it != values_.end()) {
            const Value& value = it->second;
            if (const int* number = std::get_if<int>(&value)) {
                sqlite3_bind_text64(stmt, 2, kTypeInt.data(), kTypeInt.size(), SQLITE_STATIC, SQLITE_UTF8);
                sqlite3_bind_int(stmt, 3, *number);
            } else if (const float* real = std::get_if<float>(&value)) {
                sqlite3_bind_text64(stmt, 2, kTypeFloat.data(), kTypeFloat.size(), SQLITE_STATIC, SQLITE_UTF8);
                // Widening to double is exact for a finite float, so the cast back on load gives
                // the same value.
                sqlite3_bind_double(stmt, 3, double(*real));
            } else {
                const std::string& text = std::get<std::string>(value);
                sqlite3_bind_text64(stmt, 2, kTypeString.data(), kTypeString.size(), SQLITE_STATIC, SQLITE_UTF8);
                sqlite3_bind_text64(stmt, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        const int rc = statement.Run();
        // Bindings outlive a reset, so they are cleared to keep the statement from holding
        // pointers to strings that may change or be freed after this flush.
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) return fail(it == values_.end() ? "delete" : "write");
    }
    if (database.commit.Run() != SQLITE_DONE) return fail("commit");
    // Reached only once the commit has succeeded; clearing any earlier would lose the changes if
    // it failed.
    pending_.clear();
    lastFlushError_.clear();
    return true;
}

}  // namespace engine
