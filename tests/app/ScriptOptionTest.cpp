// `slowmo --script FILE`: a script that cannot be replayed stops the program before its first frame.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class ScriptOptionTest : public ::testing::Test {
protected:
    // Process id and test name together give each test its own folder, so test processes running
    // side by side do not share a save or log.
    ScriptOptionTest()
        : dir(fs::temp_directory_path() / ("slowmo-script-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Clears what an earlier process with the same id may have left, since a stale save.db
        // would break the check that none was created.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ScriptOptionTest() override { fs::remove_all(dir); }

    // Runs the program headless for a few frames with `script`; returns the exit status.
    int Run(const std::string& script) {
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the program starts.
        std::ofstream(dir / "script.json") << script;
        const std::string command = "HOME='" + dir.string() + "' XDG_DATA_HOME= XDG_STATE_HOME= '" + SLOWMO_BINARY +
                                    "' --headless --frames 90 --script '" + (dir / "script.json").string() + "' --log '" +
                                    (dir / "logs").string() + "' --save '" + (dir / "save.db").string() + "' 2>'" +
                                    (dir / "err.txt").string() + "' >/dev/null";
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512, which WEXITSTATUS turns back into 2.
        const int raw = std::system(command.c_str());
        std::ifstream in(dir / "err.txt");
        // Replaces the previous run's text, so a loop over several scripts checks only the latest
        // message.
        err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    fs::path dir;
    std::string err;
};

TEST_F(ScriptOptionTest, ABadScriptEndsTheProgramBeforeTheFirstFrame) {
    // The first text is cut off before its closing braces; the second is valid JSON with a kind
    // that is refused.
    for (const char* bad : {"[{\"t\": 1, \"kind\": \"tap\"", "[{\"t\": 1, \"kind\": \"swipe\", \"x\": 1, \"y\": 1}]"}) {
        EXPECT_EQ(Run(bad), 2) << bad;
        EXPECT_EQ(err.rfind("slowmo: script ", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // Both scripts run in the same folder, so a save made by either one would show here.
        EXPECT_FALSE(fs::exists(dir / "save.db")) << "nothing was started";
    }
}

TEST_F(ScriptOptionTest, AGoodScriptIsReplayed) {
    EXPECT_EQ(Run("[{\"t\": 0.5, \"kind\": \"tap\", \"x\": 540, \"y\": 960}, {\"t\": 1, \"kind\": \"hold\", "
                  "\"x\": 10, \"y\": 10, \"duration\": 0.2}]"),
              0)
        << err;
}

}  // namespace
