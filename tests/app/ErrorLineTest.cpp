// Every way the program refuses to start, or fails at what it was asked, says so in exactly one
// `slowmo: ...` line naming the thing and the reason, with exit status 2, and nothing from the
// system libraries around it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/XServer.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::vector<std::string> lines;  // of standard error, without the log's own lines
    std::string log;                 // the log file's text
};

// A log line: "HH:MM:SS.mmm [level] ...".
bool IsLogLine(const std::string& line) { return line.size() > 14 && line[2] == ':' && line[12] == ' ' && line[13] == '['; }

class ErrorLineTest : public testsupport::ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        std::ofstream(dir / "file") << "not a folder";
        std::ofstream(dir / "bad.json") << "{\"appKey\": ";
        std::ofstream(dir / "list.json") << "[1, 2]";
    }
    // Runs slowmo with `args` (already quoted), its save and log in the test folder unless `args`
    // names others, on `display` (or none at all) and with no sound card to find.
    Outcome Run(const std::string& args, const std::string& display = "") {
        const std::string d = dir.string();
        const std::string command =
            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + (display.empty() ? "" : "DISPLAY=" + display + " ") +
            "HOME='" + d + "' XDG_DATA_HOME='" + d + "/data' XDG_STATE_HOME='" + d + "/state' XDG_RUNTIME_DIR= '" +
            SLOWMO_BINARY + "' " + args + " >/dev/null 2>'" + d + "/err.txt'";
        const int raw = std::system(command.c_str());
        Outcome r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream err(dir / "err.txt");
        for (std::string line; std::getline(err, line);)
            if (!IsLogLine(line)) r.lines.push_back(line);
        for (const fs::path& log : {dir / "logs" / "slowmo.log", dir / "state" / "slowmo" / "logs" / "slowmo.log"}) {
            std::ifstream in(log);
            r.log.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return r;
    }
    std::string Files() const { return "--log '" + (dir / "logs").string() + "' --save '" + (dir / "save.db").string() + "'"; }

    const fs::path& dir = dir_;
};

TEST_F(ErrorLineTest, EachStartFailureIsOneLineWithStatusTwo) {
    const std::string d = dir.string();
    const struct Case {
        std::string args, line;
    } cases[] = {
        {"--frames 1 " + Files(),
         "slowmo: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); run with --headless"},
        {"--headless --frames 1 --log '" + d + "/file/logs'", "slowmo: cannot write the log folder " + d + "/file/logs (Not a directory)"},
        {"--headless --frames 1 --save '" + d + "/file/save.db'",
         "slowmo: cannot open the save file " + d + "/file/save.db: cannot create its folder: Not a directory"},
        {"--headless --frames 1 --sdk-config '" + d + "/list.json' " + Files(),
         "slowmo: --sdk-config " + d + "/list.json: must be a JSON object, not array"},
        {"--headless --frames 1 --remote-config '" + d + "/list.json' " + Files(),
         "slowmo: --remote-config " + d + "/list.json: must be a JSON object, not array"},
        {"--headless --frames 1 --sdk-config '" + d + "/none.json' " + Files(),
         "slowmo: --sdk-config " + d + "/none.json: cannot be read (No such file or directory)"},
        {"--headless --frames 1 --remote-config '" + d + "/none.json' " + Files(),
         "slowmo: --remote-config " + d + "/none.json: cannot be read (No such file or directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = Run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.lines, std::vector<std::string>{c.line});
        if (c.line.find("log folder") == std::string::npos) {  // a start that fails still leaves its word in the log
            EXPECT_NE(r.log.find("[error] " + c.line.substr(8)), std::string::npos) << r.log;
        }
    }
}

// The two settings files are the same kind of thing and say a broken text the same way.
TEST_F(ErrorLineTest, BadJsonInEitherSettingsFileReadsAlike) {
    for (const std::string option : {"--sdk-config", "--remote-config"}) {
        const Outcome r = Run("--headless --frames 1 " + option + " '" + (dir / "bad.json").string() + "' " + Files());
        EXPECT_EQ(r.status, 2);
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(r.lines[0].rfind("slowmo: " + option + " " + (dir / "bad.json").string() + ": not valid JSON (", 0), 0u)
            << r.lines[0];
    }
}

// The display named but not there: the line names it, and the libraries probing it stay quiet.
TEST_F(ErrorLineTest, AnUnreachableDisplayIsNamed) {
    int unused = 90;
    while (unused < 200 && fs::exists("/tmp/.X11-unix/X" + std::to_string(unused))) ++unused;
    const std::string display = ":" + std::to_string(unused);
    const Outcome r = Run("--frames 1 " + Files(), display);
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(r.lines.size(), 1u) << r.lines[0];
    EXPECT_EQ(r.lines[0].rfind("slowmo: ", 0), 0u) << r.lines[0];
    EXPECT_NE(r.lines[0].find("DISPLAY=" + display), std::string::npos) << r.lines[0];
    EXPECT_NE(r.lines[0].find("run with --headless"), std::string::npos) << r.lines[0];
}

TEST_F(ErrorLineTest, AScreenshotNotWrittenFailsTheRun) {
    REQUIRE_X_SERVER(server);
    const std::string d = dir.string();
    const struct Case {
        std::string args, line;
    } cases[] = {
        {"--screenshot '" + d + "/missing/shot.png' --screenshot-frame 2",
         "slowmo: cannot write the screenshot " + d + "/missing/shot.png (No such file or directory)"},
        {"--screenshot '" + d + "/shot.png' --screenshot-frame 10",
         "slowmo: no screenshot written to " + d + "/shot.png: the run stopped after 3 frames, before frame 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = Run("--window 90x160 --frames 3 " + c.args + " " + Files(), server->Display());
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.lines, std::vector<std::string>{c.line});
    }
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

// The first line of each run's log says when, which build and how it was started.
TEST_F(ErrorLineTest, TheLogStartsWithTheDateTheVersionAndTheOptions) {
    const Outcome r = Run("--headless --frames 2 " + Files());
    ASSERT_EQ(r.status, 0);
    const std::string first = r.log.substr(0, r.log.find('\n'));
    EXPECT_NE(first.find("[info] slowmo "), std::string::npos) << first;
    EXPECT_NE(first.find(" started 20"), std::string::npos) << first;
    EXPECT_NE(first.find(" UTC, options: --headless --frames 2 --log "), std::string::npos) << first;
    EXPECT_EQ(first.find("slowmo unknown"), std::string::npos) << "built from a checkout, it names the commit: " << first;
}

}  // namespace
