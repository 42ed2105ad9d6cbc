// The window's options and what the program does without a display.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/Texture.h"
#include "support/XServer.h"

namespace {

namespace fs = std::filesystem;

// A status of -1 means the shell did not exit normally.
struct Outcome {
    int status = -1;
    std::string err;
};

// Runs slowmo with `args` (already quoted) and no display at all, or on `display`.
Outcome Slowmo(const std::string& args, const std::string& display = "") {
    // The name holds only the process id, so all calls in one process use the same folder and must
    // not overlap. It is deleted before returning; a file needed afterwards has to live elsewhere.
    const fs::path dir = fs::temp_directory_path() / ("slowmo-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Removing the inherited variables makes an empty `display` really mean none, even on a
    // desktop. XDG_RUNTIME_DIR points to the test folder because Wayland clients look there for a
    // default socket even when WAYLAND_DISPLAY is unset.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                (display.empty() ? std::string() : "DISPLAY=" + display + " ") + "HOME='" + dir.string() +
                                "' XDG_DATA_HOME= XDG_STATE_HOME= XDG_RUNTIME_DIR='" + dir.string() + "' '" +
                                SLOWMO_BINARY + "' " + args + " >/dev/null 2>'" + (dir / "err.txt").string() + "'";
    const int raw = std::system(command.c_str());
    Outcome r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(dir / "err.txt");
    std::stringstream s;
    // With an empty file this sets failbit on s, but str() still returns an empty string.
    s << in.rdbuf();
    r.err = s.str();
    fs::remove_all(dir);
    return r;
}

TEST(WindowOptionTest, NoDisplayIsOneLineSuggestingHeadless) {
    const Outcome r = Slowmo("--frames 1");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("slowmo: no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST(WindowOptionTest, BadWindowAndScreenshotOptionsExitTwo) {
    // In order: no height, a zero width, a third number, a frame below 1, a screenshot without a
    // window, and a missing value.
    for (const char* args : {"--window 540", "--window 0x960", "--window 540x960x2", "--screenshot-frame 0",
                             "--headless --screenshot shot.png", "--window"}) {
        const Outcome r = Slowmo(args);
        EXPECT_EQ(r.status, 2) << args;
        // Exactly one newline also rules out log lines beside the error.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    }
}

TEST(WindowOptionTest, AScreenshotOfTheChosenFrameUnderXvfb) {
    REQUIRE_X_SERVER(server);
    // Kept outside the folder Slowmo deletes, so the picture survives until it is loaded below.
    const fs::path shot = fs::temp_directory_path() / ("slowmo-shot-" + std::to_string(::getpid()) + ".png");
    // An old picture under this name could otherwise pass for the new one.
    fs::remove(shot);
    // The chosen frame must lie within the run: 2 of 3 here.
    const Outcome r = Slowmo("--window 180x320 --frames 3 --screenshot '" + shot.string() + "' --screenshot-frame 2",
                             server->Display());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("screenshot of frame 2"), std::string::npos) << r.err;
    auto image = engine::Texture::LoadFromFile(shot, "shot");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 180);
    EXPECT_EQ(image->Height(), 320);
    fs::remove(shot);
}

}  // namespace
