#pragma once
// Where the SDK's analytics events go: one JSON line per event appended to a file, e.g.
//     {"t": 12.25, "kind": "event", "name": "gun_change", "params": {"gun": "Pistol"}}
// (t: real seconds since start), and a copy in memory for tests. Main thread only.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/Json.h"

namespace engine {

struct AnalyticsEvent {
    double t = 0;
    std::string kind;  // "event", "screen", "level_started", ...
    std::string name;
    Json params = Json::object();

    Json ToJson() const;
};

class AnalyticsSink {
public:
    // An empty path keeps the events in memory only. The file is opened on the first event.
    explicit AnalyticsSink(std::filesystem::path file = {});

    void Add(std::string kind, std::string name, Json params);
    // The latest events, oldest first (at most MemoryLimit of them).
    const std::deque<AnalyticsEvent>& Events() const { return events_; }
    void ClearMemory() { events_.clear(); }
    const std::filesystem::path& File() const { return path_; }

    static constexpr std::size_t MemoryLimit = 10000;

private:
    std::filesystem::path path_;
    std::ofstream file_;
    bool fileFailed_ = false;
    std::deque<AnalyticsEvent> events_;
};

}  // namespace engine
