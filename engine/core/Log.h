#pragma once
// Logging: four levels, thread-safe, to standard error and to a file in the log folder.
// Messages are built from any streamable parts: Log::Error("Missing UI ", id).
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view message)>;

    // Lines below `level` are dropped everywhere (standard error, file and sinks).
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Opens (appending) `folder`/slowmo.log; returns false and says why if it cannot.
    static bool OpenFile(const std::filesystem::path& folder);
    static void CloseFile();
    static void SetStderr(bool on);

    // Extra receivers (tests, the debug panel). Remove with the id AddSink returned.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static void Write(LogLevel level, std::string_view message);

    template <class... Parts> static void Debug(const Parts&... parts) { Emit(LogLevel::Debug, parts...); }
    template <class... Parts> static void Info(const Parts&... parts) { Emit(LogLevel::Info, parts...); }
    template <class... Parts> static void Warning(const Parts&... parts) { Emit(LogLevel::Warning, parts...); }
    template <class... Parts> static void Error(const Parts&... parts) { Emit(LogLevel::Error, parts...); }

private:
    template <class... Parts> static void Emit(LogLevel level, const Parts&... parts) {
        if (level < Level()) return;
        std::ostringstream out;
        (out << ... << parts);
        Write(level, out.str());
    }
};

// Collects log lines while alive; for tests that check what was reported.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view fragment, LogLevel atLeast = LogLevel::Debug) const;
    int Count(LogLevel atLeast) const;
    std::string Text() const;

private:
    struct Line { LogLevel level; std::string text; };
    std::vector<Line> lines_;
    int id_;
};

}  // namespace engine
