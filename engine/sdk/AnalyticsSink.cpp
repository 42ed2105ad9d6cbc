/*
 * Turns each event into one JSON line, appended to a file when a path is set, and keeps a bounded
 * copy in memory. Add fixes the parameters, stamps the time, writes the line and then stores the
 * event, so a file that cannot be opened does not cost the copy in memory.
 */
#include "engine/sdk/AnalyticsSink.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

Json AnalyticsEvent::ToJson() const {
    Json j = Json::object();
    j["t"] = t;
    j["kind"] = kind;
    j["name"] = name;
    j["params"] = params;
    return j;
}

AnalyticsSink::AnalyticsSink(std::filesystem::path file) : path_(std::move(file)) {}

void AnalyticsSink::Add(std::string kind, std::string name, Json params) {
    if (!params.is_object()) {
        Log::Warning("analytics: the parameters of '", name, "' are not an object; sent as {\"value\": ...}");
        params = Json{{"value", std::move(params)}};
    }
    // Rounded to whole milliseconds: 12.34567 s becomes 12346 / 1000 = 12.346.
    AnalyticsEvent event{std::round(Time::RealtimeSinceStartup() * 1000) / 1000, std::move(kind), std::move(name),
                         std::move(params)};

    if (!path_.empty() && !fileFailed_) {
        if (!file_.is_open()) {
            std::error_code ec;
            if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
            file_.open(path_, std::ios::app);
            if (!file_) {
                // Opening is tried once; later events skip the file for as long as this sink
                // lives.
                fileFailed_ = true;
                Log::Error("analytics: cannot write ", path_.string(), "; events are kept in memory only");
            }
        }
        if (file_.is_open()) {
            // Invalid UTF-8 from a caller is replaced rather than losing the line.
            file_ << event.ToJson().dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
        }
    }
    events_.push_back(std::move(event));
    if (events_.size() > MemoryLimit) events_.pop_front();
}

}  // namespace engine
