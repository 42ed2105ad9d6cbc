#pragma once
// A private X server (Xvfb) for tests that draw in a window: it picks a free display and names it
// in DISPLAY while it lives. Tests skip, saying why, when Xvfb is not installed (REQUIRE_X_SERVER).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

// In a test's body or SetUp: `server` is the program's X server. Skips where Xvfb is not installed,
// fails where it did not start.
#define REQUIRE_X_SERVER(server)                                        \
    testsupport::XServer* server = testsupport::ProgramXServer();     \
    if (!server) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it); no window to draw in"; \
    ASSERT_TRUE(server->Running()) << "Xvfb did not start"

namespace testsupport {

inline bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= all.size();) {
        const std::size_t end = std::min(all.find(':', start), all.size());
        if (::access((all.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// An Xvfb of our own on a display it picks; DISPLAY names it while this lives.
class XServer {
public:
    static bool Installed() { return OnPath("Xvfb"); }
    XServer() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return;
        display_ = ":" + number;
        ::setenv("DISPLAY", display_.c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
    }
    ~XServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Running() const { return !display_.empty(); }
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// One X server for the whole test program, started by the first call and stopped when the program
// ends; null where Xvfb is not installed.
inline XServer* ProgramXServer() {
    static const std::unique_ptr<XServer> server = XServer::Installed() ? std::make_unique<XServer>() : nullptr;
    return server.get();
}

}  // namespace testsupport
