// The `slowmo` program as a user runs it: exit codes, the log file, the save file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct Outcome {
    int status = -1;  // the exit code
    std::string out, err;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("slowmo-program-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Outcome Slowmo(const std::vector<std::string>& args) { return Shell(Quote(SLOWMO_BINARY) + Join(args)); }

    // Runs a shell command line, with the program's output kept and no stray user folders:
    // defaults land in the test folder.
    Outcome Shell(const std::string& line) {
        const std::string command = "HOME=" + Quote(dir.string()) + " XDG_DATA_HOME= XDG_STATE_HOME= " + line + " >" +
                                    Quote((dir / "out.txt").string()) + " 2>" + Quote((dir / "err.txt").string());
        Outcome run;
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = Read(dir / "out.txt");
        run.err = Read(dir / "err.txt");
        return run;
    }
    static std::string Join(const std::vector<std::string>& args) {
        std::string joined;
        for (const auto& a : args) joined += " " + Quote(a);
        return joined;
    }
    std::vector<std::string> Files(const std::string& save = "save.db") {
        return {"--log", (dir / "logs").string(), "--save", (dir / save).string()};
    }

    fs::path dir;
};

// The text stored under `key` in the save, or nullopt.
std::optional<std::string> StoredText(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> text;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return text;
}

// The program started in the background with its output in the test folder, for tests that act
// on it while it runs.
class RunningSlowmo {
public:
    RunningSlowmo(const fs::path& dir, const std::vector<std::string>& args) : dir_(dir) {
        pid_ = ::fork();
        if (pid_ == 0) {
            std::freopen((dir / "out.txt").c_str(), "w", stdout);
            std::freopen((dir / "err.txt").c_str(), "w", stderr);
            ::setenv("HOME", dir.c_str(), 1);
            ::unsetenv("XDG_DATA_HOME");
            ::unsetenv("XDG_STATE_HOME");
            std::vector<char*> argv{const_cast<char*>(SLOWMO_BINARY)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(SLOWMO_BINARY, argv.data());
            ::_exit(127);
        }
    }
    ~RunningSlowmo() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // Polls until the log holds `line` (true) or ten seconds pass.
    bool WaitForLog(const std::string& line) const {
        for (int i = 0; i < 200; ++i) {
            if (Read(dir_ / "logs" / "slowmo.log").find(line) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    void Signal(int signal) const { ::kill(pid_, signal); }
    // The exit status, or -1 when it did not exit by itself.
    Outcome Wait() {
        int raw = 0;
        ::waitpid(pid_, &raw, 0);
        pid_ = -1;
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(dir_ / "out.txt"), Read(dir_ / "err.txt")};
    }

private:
    fs::path dir_;
    pid_t pid_ = -1;
};

bool HasPrefsTable(const fs::path& file) {
    sqlite3* db = nullptr;
    bool found = false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' AND name='prefs'", -1, &st,
                               nullptr) == SQLITE_OK)
            found = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return found;
}

TEST_F(ProgramTest, HeadlessRunForFramesWritesTheLogAndTheSave) {
    std::vector<std::string> args = {"--headless", "--frames", "5"};
    for (auto& a : Files()) args.push_back(a);
    const Outcome first = Slowmo(args);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string log = Read(dir / "logs" / "slowmo.log");
    EXPECT_NE(log.find("stopped after 5 frames"), std::string::npos) << log;
    EXPECT_TRUE(HasPrefsTable(dir / "save.db"));

    // A second run opens the same save and appends to the same log.
    const Outcome second = Slowmo(args);
    ASSERT_EQ(second.status, 0) << second.err;
    const std::string log2 = Read(dir / "logs" / "slowmo.log");
    EXPECT_GT(log2.size(), log.size());
    for (const auto& entry : fs::directory_iterator(dir))  // the save was read back, not set aside
        EXPECT_FALSE(entry.path().filename().string().starts_with("save.db.unreadable")) << entry.path();
}

TEST_F(ProgramTest, BadOptionsExitTwoWithOneLineError) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"--frames"}, {"--frames", "five"}, {"--frames", "-2"}, {"--fps", "0"}, {"--log-level", "loud"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        const Outcome run = Slowmo(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.starts_with("slowmo: ")) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
    const Outcome help = Slowmo({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: slowmo")) << help.out;
}

// A plain file where a folder must be: no permissions trick, so it holds for root too.
TEST_F(ProgramTest, UnwritableSaveOrLogFolderExitsTwo) {
    std::ofstream(dir / "file") << "not a folder";
    {
        const Outcome run = Slowmo({"--headless", "--frames", "1", "--log", (dir / "logs").string(), "--save",
                                (dir / "file" / "save.db").string()});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.starts_with("slowmo: cannot open the save file " + (dir / "file" / "save.db").string()))
            << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    {
        const Outcome run = Slowmo({"--headless", "--frames", "1", "--log", (dir / "file" / "logs").string(), "--save",
                                (dir / "save.db").string()});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("slowmo: cannot write the log folder"), std::string::npos) << run.err;
    }
}

// Closing the terminal ends the run as Ctrl-C does: the level in progress is in the save, and no
// journal is left beside it.
TEST_F(ProgramTest, HangUpKeepsTheLevelInProgress) {
    std::vector<std::string> args = {"--headless"};
    for (auto& a : Files()) args.push_back(a);
    RunningSlowmo run(dir, args);
    ASSERT_TRUE(run.WaitForLog("Gameplay: ready")) << Read(dir / "err.txt");
    run.Signal(SIGHUP);
    const Outcome outcome = run.Wait();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_FALSE(fs::exists(dir / "save.db-wal"));  // before our own reading opens one
    const std::optional<std::string> level = StoredText(dir / "save.db", "level_data");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->find("\"seed\":0,"), std::string::npos) << *level;
}

// A log stream nobody reads any more (a closed pipe) stops that stream, not the game.
TEST_F(ProgramTest, AClosedStandardErrorPipeEndsOnlyTheLogStream) {
    std::vector<std::string> args = {"--headless", "--frames", "600", "--log-level", "debug"};
    for (auto& a : Files()) args.push_back(a);
    const Outcome run = Shell("sh -c " + Quote("( " + Quote(SLOWMO_BINARY) + Join(args) + " 2>&1 >/dev/null; echo $? >" +
                                               Quote((dir / "status.txt").string()) + " ) | true"));
    EXPECT_EQ(Read(dir / "status.txt"), "0\n");
    EXPECT_NE(Read(dir / "logs" / "slowmo.log").find("stopped after 600 frames"), std::string::npos);
}

// A save another program keeps locked at the end: the program waits for it, then says in one line
// that the session's changes were not written, with a status that is not success.
TEST_F(ProgramTest, ASaveLockedAtTheEndIsWaitedForThenReportedAsAFailure) {
    std::vector<std::string> args = {"--headless"};
    for (auto& a : Files()) args.push_back(a);
    RunningSlowmo run(dir, args);
    ASSERT_TRUE(run.WaitForLog("Gameplay: ready")) << Read(dir / "err.txt");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "save.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    run.Signal(SIGTERM);
    const Outcome outcome = run.Wait();
    const auto waited = std::chrono::steady_clock::now() - start;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(outcome.status, 3);
    EXPECT_GE(waited, std::chrono::milliseconds(4500));
    // Standard error also carries the log; the program's own word is its last line.
    const std::size_t last = outcome.err.rfind('\n', outcome.err.size() - 2) + 1;
    EXPECT_TRUE(outcome.err.substr(last).starts_with("slowmo: ")) << outcome.err;
    EXPECT_NE(outcome.err.substr(last).find("save.db"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find("\nslowmo: "), last - 1) << "one line of its own";
}

// Stopped by a signal (no frame count), it still shuts down cleanly and keeps the save.
TEST_F(ProgramTest, TerminatedRunStopsCleanly) {
    std::vector<std::string> args = {"--headless"};
    for (auto& a : Files()) args.push_back(a);
    // Signal it once it has opened its save (its handlers are set by then), then wait for its exit.
    const std::string save = Quote((dir / "save.db").string());
    const Outcome run = Shell("sh -c " + Quote(Quote(SLOWMO_BINARY) + Join(args) + " & pid=$!; i=0; while [ ! -s " + save +
                                               " ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done; sleep 0.2; "
                                               "kill -TERM $pid; wait $pid"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(Read(dir / "logs" / "slowmo.log").find("stopped after"), std::string::npos);
    EXPECT_TRUE(HasPrefsTable(dir / "save.db"));
}

}  // namespace
