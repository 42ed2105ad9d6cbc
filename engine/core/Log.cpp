/*
 * Sends each message that reaches the current level to standard error, the open log file and the
 * registered sinks, in that order. Streams and sinks sit in one state behind one mutex, so lines
 * from different threads do not mix. The level is a separate atomic, so a dropped message returns
 * without locking. LogCapture is itself a sink, registered for as long as the object lives.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool toStderr = true;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSink = 1;
};

LogState& State() {
    static LogState state;
    return state;
}

std::atomic<LogLevel> g_level{LogLevel::Info};

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

std::string Stamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    // The remainder is the part within the second: 12345 ms since the epoch gives 345.
    const int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buffer;
}

}  // namespace

void Log::SetLevel(LogLevel level) { g_level = level; }
LogLevel Log::Level() { return g_level; }

bool Log::OpenFile(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Opened into a local stream first, so a failure leaves the current log file in use. A folder
    // that could not be created shows up here as a failed open.
    std::ofstream file(folder / "slowmo.log", std::ios::app);
    if (!file) return false;
    std::lock_guard lock(State().mutex);
    State().file = std::move(file);
    return true;
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    State().file.close();
}

void Log::SetStderr(bool on) {
    std::lock_guard lock(State().mutex);
    State().toStderr = on;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // Ids rise from 1 and are not handed out again, so removing a stale id does nothing.
    const int id = State().nextSink++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    std::erase_if(State().sinks, [id](const auto& s) { return s.first == id; });
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level < Level()) return;
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // The stamped line only for the streams that print it (a benchmark or a test has none open);
    // the sinks take the bare message.
    if (state.toStderr || state.file.is_open()) {
        const std::string line = Stamp() + " [" + LevelName(level) + "] " + std::string(message) + "\n";
        // A closed pipe or terminal ends this stream, never the program (which ignores SIGPIPE).
        if (state.toStderr && std::fwrite(line.data(), 1, line.size(), stderr) != line.size()) state.toStderr = false;
        if (state.file.is_open()) state.file << line << std::flush;
    }
    // Sinks run with the mutex held: one that logs at an enabled level, or adds or removes sinks,
    // would wait on a lock its own thread holds.
    for (auto& [id, sink] : state.sinks) sink(level, message);
}

LogCapture::LogCapture() {
    // The sink keeps this object's address, so the capture must stay in place until its destructor
    // removes the sink.
    id_ = Log::AddSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view fragment, LogLevel atLeast) const {
    for (const Line& line : lines_)
        if (line.level >= atLeast && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel atLeast) const {
    int n = 0;
    for (const Line& line : lines_) n += line.level >= atLeast;
    return n;
}

std::string LogCapture::Text() const {
    std::string all;
    for (const Line& line : lines_) all += line.text + "\n";
    return all;
}

}  // namespace engine
