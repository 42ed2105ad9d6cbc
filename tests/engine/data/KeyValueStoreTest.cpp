/*
 * Exercises KeyValueStore against real database files and checks the results from two sides: by
 * opening the store again, and by reading the same file through a plain SQLite connection. A test
 * usually sets values, flushes, closes the store by leaving a scope, and reopens it, so that what
 * it reads must have come from disk and not from memory. The file fixture gives each test its own
 * folder, and the byte helpers plant damaged files in it or compare files exactly. Other cases
 * hold locks from a second connection, kill a writing child process, or use a store with no file
 * to check types and revisions. Log output is captured in a scope around the call being tested,
 * because messages are part of the expected behaviour.
 */
#include "engine/data/KeyValueStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <ctime>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so callers compare the result or check
// its size and need no error path here. Binary mode matters because the bytes are compared
// exactly.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates whatever was there, so the file holds exactly these bytes afterwards. The folder must
// already exist.
void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// A second, plain SQLite connection: what any tool reading the save would see.
class Sql {
public:
    // Creates an empty database when the file is missing, which SqliteBytes relies on. The check
    // is an EXPECT because gtest's ASSERT macros return from the function, which a constructor
    // does not allow.
    explicit Sql(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    }
    // Closing drops the locks this connection holds and rolls back a transaction left open, so the
    // scope of an Sql object decides how long it can block a store.
    ~Sql() { sqlite3_close(db_); }
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;

    // A failing statement fails the test but does not stop it. SQLite allocates the message, so it
    // is released here; on success the pointer stays null, which sqlite3_free accepts.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << error;
        sqlite3_free(error);
    }

    // Every row as its columns' text.
    std::vector<std::vector<std::string>> Rows(const std::string& sql) {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        // If the prepare failed, stmt is still null and the step returns an error code at once, so
        // the caller gets no rows in addition to the failed check.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                // SQLite converts numbers to text here, so an integer 7 comes back as "7". The
                // pointer is good only until the next step, hence the copy into the row.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                // A null pointer stands for SQL NULL. It is spelled out as text, so a stored
                // string "NULL" would look the same.
                row.emplace_back(text ? text : "NULL");
            }
        }
        sqlite3_finalize(stmt);
        return rows;
    }

private:
    sqlite3* db_ = nullptr;
};

using Rows = std::vector<std::vector<std::string>>;

// Keeps tests apart by folder: the name joins the test's name and the process id, so tests run in
// parallel processes do not share a save file. The whole folder goes at the end, together with
// files the store put beside the save.
class KeyValueStoreFileTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(testing::TempDir()) /
               ("kvs-" + std::string(test->name()) + "-" + std::to_string(getpid()));
        // An earlier process with the same id may have died before its TearDown, so a leftover
        // folder is cleared first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Just the path is set; no file exists yet, so the first OpenStore of a test starts from
        // nothing.
        file_ = dir_ / "save.db";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // On failure this records a test failure and hands back a store without a file, so the caller
    // can go on without touching an empty optional. Tests that expect Open to fail call
    // KeyValueStore::Open directly.
    KeyValueStore OpenStore(const fs::path& file) {
        std::optional<KeyValueStore> store = KeyValueStore::Open(file);
        if (!store) {
            ADD_FAILURE() << "cannot open " << file;
            return KeyValueStore();
        }
        return std::move(*store);
    }
    KeyValueStore OpenStore() { return OpenStore(file_); }

    fs::path dir_;
    fs::path file_;
};

TEST_F(KeyValueStoreFileTest, FlushedValuesSurviveReopenAndLaterOnesDoNot) {
    const std::string record = R"({"level":12,"name":"Desert","stars":[1,0,1]})";
    {
        // The inner scope ends the first session before the file is opened again below.
        KeyValueStore store = OpenStore();
        store.SetInt("coins", 1234);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetFloat("volume", 0.3f);
        // The smallest normal float in magnitude, negated: a value that text with few digits, or a
        // flush to zero, would lose.
        store.SetFloat("tiny", -1.17549435e-38f);
        store.SetString("record", record);
        ASSERT_TRUE(store.Flush());

        // Three changes after the flush: an overwrite, a new key and a delete. The warning below
        // must count exactly these three, and none of them may reach the file.
        store.SetInt("coins", 1);
        store.SetString("later", "never flushed");
        store.DeleteKey("volume");
        // Must exist before the assignment, because the warning is logged while the old store is
        // being closed.
        LogCapture log;
        store = KeyValueStore();  // closes without flushing
        EXPECT_TRUE(log.Contains("3 unflushed changes", LogLevel::Warning)) << log.Text();
    }
    KeyValueStore store = OpenStore();
    EXPECT_EQ(store.GetInt("coins"), 1234);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    // Compared exactly, not within a tolerance: a float must come back as the same value it was
    // set with.
    EXPECT_EQ(store.GetFloat("volume"), 0.3f);
    EXPECT_EQ(store.GetFloat("tiny"), -1.17549435e-38f);
    EXPECT_EQ(store.GetString("record"), record);
    EXPECT_FALSE(store.HasKey("later"));
    // Each value comes back as the type it was set with.
    EXPECT_EQ(store.GetFloat("coins", -1.0f), -1.0f);
    // The unflushed delete was lost, so "volume" is still there as a float, and asking for it as a
    // string gives the default.
    EXPECT_EQ(store.GetString("volume", "none"), "none");
    EXPECT_EQ(store.GetInt("record", -1), -1);
    // Loading rows from the file does not count as changing them.
    EXPECT_FALSE(store.HasUnflushedChanges());
}

TEST_F(KeyValueStoreFileTest, DeletesArePersisted) {
    {
        KeyValueStore store = OpenStore();
        store.SetInt("a", 1);
        store.SetFloat("b", 2.0f);
        store.SetString("c", "three");
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("a");
        // Deleting a key that was never set must not make the flush fail.
        store.DeleteKey("missing");
        ASSERT_TRUE(store.Flush());
    }
    {
        KeyValueStore store = OpenStore();
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetFloat("b"), 2.0f);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
        // "c" is in the file already, so the flush must apply the delete-all first and this set
        // after it. In the other order the new value would be wiped too.
        store.SetString("c", "set again after delete-all");
        store.SetInt("d", 4);
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore store = OpenStore();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetString("c"), "set again after delete-all");
    EXPECT_EQ(store.GetInt("d"), 4);
    // Looks at the table itself, since the store could hide a row that was left behind.
    Sql sql(file_);
    EXPECT_EQ(sql.Rows("SELECT key FROM prefs ORDER BY key"), (Rows{{"c"}, {"d"}}));
}

TEST_F(KeyValueStoreFileTest, FailedFlushKeepsChangesForTheNextFlush) {
    KeyValueStore store = OpenStore();
    Sql other(file_);
    // Readers can still get in, but a second writer cannot, so the store can stay open while its
    // flush fails.
    other.Exec("BEGIN IMMEDIATE");  // holds the write lock

    LogCapture log;
    EXPECT_TRUE(store.Flush()) << "nothing pending: no transaction, so the lock must not matter";
    // The order is the point: "coins" is set before the delete-all and "name" after it. The
    // retried flush must replay that outcome, leaving "name" and no "coins".
    store.SetInt("coins", 10);
    store.DeleteAll();
    store.SetString("name", "kept");
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(log.Contains("save.db", LogLevel::Error)) << log.Text();
    EXPECT_TRUE(store.HasUnflushedChanges());

    other.Exec("ROLLBACK");
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnflushedChanges());
    // Opened while the first store is still alive, so the values can only come from the file.
    KeyValueStore reopened = OpenStore();
    EXPECT_FALSE(reopened.HasKey("coins"));
    EXPECT_EQ(reopened.GetString("name"), "kept");
}

// The last flush of a session waits for a lock another program holds: a lock let go within the
// wait costs nothing, one held past it fails after the whole wait, with the changes kept pending.
TEST_F(KeyValueStoreFileTest, AFlushWaitsForALockUpToItsWait) {
    using namespace std::chrono_literals;
    KeyValueStore store = OpenStore();
    {
        Sql other(file_);
        other.Exec("BEGIN IMMEDIATE");
        store.SetInt("coins", 1);
        // Declared after the connection, so it is destroyed first: its destructor joins the thread
        // before the connection closes. The lock goes after 400 ms, well inside the 3 s the flush
        // may wait.
        std::jthread release([&] {
            std::this_thread::sleep_for(400ms);
            other.Exec("ROLLBACK");
        });
        EXPECT_TRUE(store.Flush(3s));
    }
    Sql other(file_);
    other.Exec("BEGIN IMMEDIATE");
    store.SetInt("coins", 2);
    LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    // Nobody releases this lock during the call, so the flush has to use up its 800 ms and then
    // fail.
    EXPECT_FALSE(store.Flush(800ms));
    // The 50 ms of slack allows for a wait made of steps that ends slightly early. An attempt that
    // gave up at once would still be caught.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 750ms);
    EXPECT_NE(store.LastFlushError().find("locked"), std::string::npos) << store.LastFlushError();
    // One error for the whole wait, not one for each attempt made during it.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(store.HasUnflushedChanges());
    other.Exec("ROLLBACK");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(OpenStore().GetInt("coins"), 2);
}

// Quotes, semicolons, comment marks, placeholders and non-ASCII text appear in both keys and
// values, so text pasted into a statement instead of bound would break a case or damage the table.
TEST_F(KeyValueStoreFileTest, KeysAndValuesAreDataNotSql) {
    const std::pair<std::string, std::string> cases[] = {
        {"it's", "say \"hi\" and 'bye'"},
        {"a;b", "x; y;"},
        {"'); DROP TABLE prefs; --", "'); DROP TABLE prefs; --"},
        {"\"); DELETE FROM prefs; --", "' OR '1'='1"},
        {"ключ 鍵 🎮", "значение 値 ✓ é"},
        {"", "the empty key"},
        {"empty value", ""},
        {"?1 :name @x $y %_\\", "?2 %s \\n"},
    };
    {
        KeyValueStore store = OpenStore();
        for (const auto& [key, value] : cases) store.SetString(key, value);
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore store = OpenStore();
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(store.HasKey(key)) << key;
        // No case has the value "missing", so a lost key cannot pass as a match.
        EXPECT_EQ(store.GetString(key, "missing"), value) << key;
    }
    Sql sql(file_);
    // Eight cases must give eight rows: no two keys were merged and no statement hidden in a key
    // removed a row.
    EXPECT_EQ(sql.Rows("SELECT count(*) FROM prefs"), (Rows{{std::to_string(std::size(cases))}}));
}

TEST_F(KeyValueStoreFileTest, FileReadsAsPlainSql) {
    {
        KeyValueStore store = OpenStore();
        store.SetInt("coins", 7);
        // 0.5 is exact in binary, so SQLite prints it as "0.5". A value such as 0.3f would show
        // its rounding error once widened to a double.
        store.SetFloat("volume", 0.5f);
        store.SetString("name", "hero");
        ASSERT_TRUE(store.Flush());
    }
    Sql sql(file_);
    // typeof shows how SQLite really stored the value, apart from what the type column claims, so
    // a number saved as text would be noticed.
    EXPECT_EQ(sql.Rows("SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
              (Rows{{"coins", "int", "integer", "7"},
                    {"name", "string", "text", "hero"},
                    {"volume", "float", "real", "0.5"}}));
}

TEST_F(KeyValueStoreFileTest, RowsItCannotReadAreSkippedAndLeftInTheFile) {
    {
        KeyValueStore store = OpenStore();
        // Nothing is pending here, yet the file must already contain the prefs table, because the
        // INSERT below writes straight into it.
        ASSERT_TRUE(store.Flush());
    }
    {
        Sql sql(file_);
        // Three rows cannot be read: an unknown type, text under "int", and 1099511627776, which
        // is 2 to the power 40 and does not fit an int. The other two can, including a float
        // stored as the integer 2.
        sql.Exec("INSERT INTO prefs VALUES ('future', 'vector', '1,2,3'), ('badint', 'int', 'abc'),"
                 " ('huge', 'int', 1099511627776), ('coins', 'int', 5), ('ratio', 'float', 2)");
    }
    // The warnings come while the rows are loaded, so capture starts before the store is opened.
    LogCapture log;
    KeyValueStore store = OpenStore();
    for (const char* key : {"future", "badint", "huge"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_TRUE(log.Contains("'" + std::string(key) + "'", LogLevel::Warning)) << log.Text();
    }
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_EQ(store.GetFloat("ratio"), 2.0f);

    // Removes "coins" and "ratio", which were loaded, but not the three skipped rows. Data the
    // store does not understand survives even a delete-all.
    store.DeleteAll();
    ASSERT_TRUE(store.Flush());
    Sql sql(file_);
    EXPECT_EQ(sql.Rows("SELECT key FROM prefs ORDER BY key"), (Rows{{"badint"}, {"future"}, {"huge"}}));
}

// Bytes of a real SQLite file built by `sql` in a scratch file.
std::string SqliteBytes(const fs::path& scratch, const std::string& sql) {
    {
        // The inner scope closes the connection before the bytes are read, so the file is
        // complete.
        Sql db(scratch);
        db.Exec(sql);
    }
    std::string bytes = ReadBytes(scratch);
    // Callers reuse one scratch path. Without the removal, the next CREATE TABLE prefs would run
    // into the table of the previous call.
    fs::remove(scratch);
    return bytes;
}

TEST_F(KeyValueStoreFileTest, UnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    std::string garbage(8192, '\0');
    // A fixed pattern, so each run tests the same bytes: index 0 gives 13, and index 1 gives 7932
    // % 251 = 151.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 7919 + 13) % 251);

    std::string corruptPage;
    {
        KeyValueStore store = OpenStore(dir_ / "scratch.db");
        // 200 values of 100 characters are 20000 bytes of values alone, enough to spread the table
        // over several 4096-byte blocks.
        for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'x'));
        ASSERT_TRUE(store.Flush());
    }
    corruptPage = ReadBytes(dir_ / "scratch.db");
    fs::remove(dir_ / "scratch.db");
    // Guards the fill below, which writes up to offset 12288.
    ASSERT_GT(corruptPage.size(), 3 * 4096u);
    // Overwrites offsets 8192 to 12287 and leaves the start of the file whole. It still looks like
    // a database at first, and the damage shows when the content is read.
    std::fill(corruptPage.begin() + 2 * 4096, corruptPage.begin() + 3 * 4096, '\xab');

    // The cases go from bytes that are no database to valid databases whose prefs has the wrong
    // shape. The header case gives the length 16 so that the NUL after its 15 characters is kept.
    // In the table with a TEXT value column SQLite turns the 5 into text, so an integer would not
    // stay one; the view offers the right columns but takes no writes.
    const std::pair<const char*, std::string> cases[] = {
        {"garbage bytes", garbage},
        {"short text file", "hello, not a database\n"},
        {"SQLite header then garbage", std::string("SQLite format 3\0", 16) + garbage},
        {"corrupt page", corruptPage},
        {"prefs of another shape",
         SqliteBytes(dir_ / "scratch.db", "CREATE TABLE prefs(id INTEGER PRIMARY KEY, data TEXT);"
                                          "INSERT INTO prefs VALUES (1, 'coins=5')")},
        {"prefs whose values lose their type",
         SqliteBytes(dir_ / "scratch.db", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value TEXT);"
                                          "INSERT INTO prefs VALUES ('coins', 'int', '5')")},
        {"prefs that is a view", SqliteBytes(dir_ / "scratch.db",
                                             "CREATE VIEW prefs AS SELECT 'coins' AS key, 'int' AS type, 5 AS value")},
    };
    int index = 0;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // A folder for each case, because the files set aside are found by listing the folder.
        const fs::path folder = dir_ / std::to_string(index++);
        fs::create_directories(folder);
        const fs::path file = folder / "save.db";
        WriteBytes(file, bytes);
        // Earlier aside files, for this second and the next, must not be overwritten.
        const auto now = std::time(nullptr);
        // Two seconds are covered because the clock may tick between this line and the Open below.
        // Whichever second the store picks, its first choice of name is taken and it has to find
        // another.
        for (auto t : {now, now + 1}) WriteBytes(folder / ("save.db.unreadable-" + std::to_string(t)), "earlier");

        LogCapture log;
        std::optional<KeyValueStore> store = KeyValueStore::Open(file);
        ASSERT_TRUE(store);
        // Some cases hold a "coins" entry that a person could read, but nothing is salvaged from a
        // file that is set aside.
        EXPECT_FALSE(store->HasKey("coins"));

        std::vector<fs::path> asides;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string filename = entry.path().filename().string();
            // Matches by content as well as name, so the files planted above, which hold
            // "earlier", are not counted.
            if (filename.starts_with("save.db.unreadable-") && ReadBytes(entry.path()) == bytes) {
                asides.push_back(entry.path());
            }
        }
        ASSERT_EQ(asides.size(), 1u) << "the original bytes must be kept aside exactly once";
        for (auto t : {now, now + 1}) {
            EXPECT_EQ(ReadBytes(folder / ("save.db.unreadable-" + std::to_string(t))), "earlier");
        }
        EXPECT_TRUE(log.Contains(file.string(), LogLevel::Warning)) << log.Text();
        EXPECT_TRUE(log.Contains(asides[0].string(), LogLevel::Warning)) << log.Text();

        store->SetInt("coins", 5);
        ASSERT_TRUE(store->Flush());
        // Ends the session before the reopen, which must find an ordinary file and log no warning.
        store.reset();
        LogCapture reopenLog;
        EXPECT_EQ(OpenStore(file).GetInt("coins"), 5);
        EXPECT_EQ(reopenLog.Count(LogLevel::Warning), 0) << reopenLog.Text();
    }
}

TEST_F(KeyValueStoreFileTest, OpenFailsWithoutSettingAsideWhenTheFileCannotBeUsed) {
    WriteBytes(dir_ / "plain-file", "x");
    fs::create_directories(dir_ / "a-folder");
    const fs::path cases[] = {
        dir_ / "plain-file" / "save.db",  // its folder cannot be created
        dir_ / "a-folder",                // a folder stands at the path
    };
    for (const fs::path& file : cases) {
        SCOPED_TRACE(file.string());
        LogCapture log;
        EXPECT_FALSE(KeyValueStore::Open(file));
        EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error)) << log.Text();
        // A caller that reports the failure itself gets the reason, and nothing is logged.
        LogCapture quiet;
        std::string error;
        EXPECT_FALSE(KeyValueStore::Open(file, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(quiet.Count(LogLevel::Debug), 0) << quiet.Text();
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "a-folder"));
    // Still just the two entries made above: the failed opens left no file or folder beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(KeyValueStoreFileTest, FileLockedByAnotherProgramIsNotSetAside) {
    {
        KeyValueStore store = OpenStore();
        store.SetInt("coins", 5);
        ASSERT_TRUE(store.Flush());
    }
    {
        Sql other(file_);
        // In this mode the connection keeps its file locks after a transaction ends, so the COMMIT
        // below does not let go of the file; the end of the scope does. Until then even a reader
        // is kept out.
        other.Exec("PRAGMA locking_mode=EXCLUSIVE");
        other.Exec("BEGIN EXCLUSIVE");
        LogCapture log;
        EXPECT_FALSE(KeyValueStore::Open(file_));
        EXPECT_TRUE(log.Contains("save.db", LogLevel::Error)) << log.Text();
        other.Exec("COMMIT");
    }
    for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("save.db.unreadable")) << entry.path();
    }
    // The value written before the lock is still there, so the failed open neither replaced nor
    // emptied the file.
    EXPECT_EQ(OpenStore().GetInt("coins"), 5);
}

// A child opens the store, flushes, tells us, then keeps writing (flushing one batch of keys
// per round, always with unflushed changes in memory) until we SIGKILL it mid-stride.
TEST_F(KeyValueStoreFileTest, KilledProcessLeavesWhatWasFlushed) {
    constexpr int kBatch = 50;
    // Later rounds reuse the same file, so they also open what a killed process left behind. Their
    // generations start again at 1.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            std::optional<KeyValueStore> store = KeyValueStore::Open(file_);
            // The child must never return into the test code, so it leaves by _exit, which skips
            // the exit handlers inherited from the parent. The codes 3, 4 and 5 tell which step
            // failed and show up in the parent's message.
            if (!store) _exit(3);
            store->SetInt("coins", 250);
            store->SetFloat("volume", 0.75f);
            store->SetString("record", R"({"level":3})");
            if (!store->Flush()) _exit(4);
            if (write(ready[1], "r", 1) != 1) _exit(5);
            // Before each flush "coins" is back at 250 and "unflushed" is gone; after it both are
            // changed in memory. In generation 2 the file gets 250 while memory then holds -2. A
            // negative "coins" or an "unflushed" key in the file would mean that a change got
            // there without its flush.
            for (int generation = 1;; ++generation) {
                store->DeleteKey("unflushed");
                store->SetInt("coins", 250);
                for (int i = 0; i < kBatch; ++i) store->SetInt("batch" + std::to_string(i), generation);
                store->Flush();
                store->SetString("unflushed", "only in memory");
                store->SetInt("coins", -generation);
            }
        }
        // The parent must drop its own write end. Otherwise the read below would never see the end
        // of the pipe if the child exits without writing, and the test would hang.
        close(ready[1]);
        char signal = 0;
        const bool signalled = read(ready[0], &signal, 1) == 1;
        close(ready[0]);
        // Waits 20, 60 and 100 ms in the three rounds, so that the kill lands at different points
        // of the writing loop.
        if (signalled) std::this_thread::sleep_for(std::chrono::milliseconds(20 + 40 * round));
        kill(child, SIGKILL);
        int status = 0;
        // Reaps the child before the file is opened, so no process is still holding a lock on it.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(signalled) << "child exited with " << WEXITSTATUS(status);
        ASSERT_TRUE(WIFSIGNALED(status));

        KeyValueStore store = OpenStore();
        EXPECT_EQ(store.GetInt("coins"), 250);
        EXPECT_EQ(store.GetFloat("volume"), 0.75f);
        EXPECT_EQ(store.GetString("record"), R"({"level":3})");
        EXPECT_FALSE(store.HasKey("unflushed"));
        // A batch is one flush: all of it or none of it.
        const int generation = store.GetInt("batch0", -1);
        // If the child died before its first batch was flushed, round 0 finds no batch keys and
        // each lookup gives -1, which also counts as agreement.
        for (int i = 1; i < kBatch; ++i) EXPECT_EQ(store.GetInt("batch" + std::to_string(i), -1), generation) << i;
    }
}

TEST(KeyValueStore, GetOfAnotherTypeReturnsTheDefault) {
    KeyValueStore store;  // no file
    store.SetInt("i", 7);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");

    EXPECT_EQ(store.GetInt("i", -1), 7);
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("f", -1.0f), 2.5f);
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("s", "def"), "text");
    EXPECT_EQ(store.GetString("i", "def"), "def");
    EXPECT_EQ(store.GetString("f", "def"), "def");
    EXPECT_EQ(store.GetInt("missing", 3), 3);
    EXPECT_EQ(store.GetString("missing"), "");

    // A set of another type replaces the value and its type.
    store.SetString("i", "now text");
    EXPECT_TRUE(store.HasKey("i"));
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetString("i"), "now text");

    // With no file behind the store, a flush succeeds and clears the pending state, and the values
    // stay in memory with their types.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnflushedChanges());
    EXPECT_EQ(store.GetInt("s", -1), -1);
}

// What is worked out from a store's values is kept while its revision stays: every change moves
// it, a read or a delete of nothing does not, and no two stores share one.
TEST(KeyValueStore, TheRevisionMovesWithEveryChangeAndIsNoOtherStores) {
    // Two empty stores already differ, so a cached result cannot be taken for that of another
    // store with equal contents.
    KeyValueStore store, other;
    EXPECT_NE(store.Revision(), other.Revision());
    // Run in order on one store, and the order matters: "a" must exist for the delete to change
    // something, and "b" and "c" are still there for the delete-all. Setting the same value again
    // counts as a change too.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"set int", [&] { store.SetInt("a", 1); }},
        {"same int again", [&] { store.SetInt("a", 1); }},
        {"set float", [&] { store.SetFloat("b", 2); }},
        {"set string", [&] { store.SetString("c", "x"); }},
        {"delete", [&] { store.DeleteKey("a"); }},
        {"delete all", [&] { store.DeleteAll(); }},
    };
    for (const auto& [what, change] : changes) {
        const std::uint64_t before = store.Revision();
        change();
        EXPECT_NE(store.Revision(), before) << what;
    }
    const std::uint64_t settled = store.Revision();
    store.GetInt("a");
    store.HasKey("b");
    store.DeleteKey("never there");
    EXPECT_EQ(store.Revision(), settled);
    // Taking over the values gives a revision that differs from the one the source had, so results
    // kept for the old store are not reused for the new one.
    KeyValueStore taken = std::move(store);
    EXPECT_NE(taken.Revision(), settled) << "a store that takes another's values is a new state";
}

}  // namespace
}  // namespace engine
