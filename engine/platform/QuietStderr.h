#pragma once
// Standard error sent nowhere while alive (or until End): the system libraries behind a display
// or a sound card (Wayland, X, Mesa, ALSA, OpenAL) print their own lines while a device is
// probed, and the caller has a better one to give or a fallback that needs none. Only for the
// main thread's start-up: a line another thread writes meanwhile is lost too.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() { End(); }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

    // Standard error is back from here on.
    void End() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
    }

private:
    int saved_ = -1;
};

}  // namespace engine
