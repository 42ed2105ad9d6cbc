#pragma once
// Trusted server time for the timed features (missions, the weekly board, the winter event), which
// must not trust the device clock. Sources: the timestamp stamped on the SDK's remote
// configuration, and, when that configuration may be a copy kept from an earlier run, the answer
// of the publisher's runtime endpoint (engine::Sdk::RuntimeUrl(), a GET of "/runtime"). Times are
// whole Unix seconds; "real time" is the engine's real time since start, truncated to whole
// seconds. State lives for the process; only the last configuration timestamp is stored. Main
// thread only (the request's completion is delivered there).
#include <cstdint>
#include <string_view>

#include "engine/sdk/SdkRuntime.h"

class VorlixKitServerTime {
public:
    using RuntimeData = engine::SdkRuntime;  // the endpoint's answer: {"timestamp", "country"}

    static constexpr std::string_view key = "SERVER_TIMESTAMP_STORAGE";  // key-value store, Unix seconds
    static constexpr int REQUEST_INTERVAL = 10;                          // seconds between requests

    // Whether GetLiveServerTime can be trusted now: the configuration's timestamp differs from the
    // one stored by an earlier run (it is stored then), or the runtime endpoint answered in this
    // run. Otherwise asks the endpoint (TryRequestRuntime) and answers false.
    static bool IsTimeFresh();
    // The trusted Unix time: the runtime answer plus the real time since it arrived, when only the
    // endpoint vouched for the time; else the configuration's timestamp plus real time.
    static std::int64_t GetLiveServerTime();
    // Sends the runtime request unless one went out within REQUEST_INTERVAL seconds (none goes out
    // in the first REQUEST_INTERVAL seconds of a run). A network failure, an error status, or an
    // answer without a positive timestamp leaves the time not fresh (the last two log
    // "Web Request error"); the next call after the interval tries again.
    static void TryRequestRuntime();

    static std::int64_t LoadLastConfigTimestamp();  // 0 when none is stored
    static void SaveLastConfigTimestamp(std::int64_t timestamp);

    // The state of a new run (tests).
    static void Reset();

    static bool ConfigUpdated() { return configUpdated_; }
    static bool RuntimeDataUpdated() { return runtimeDataUpdated_; }
    static const RuntimeData& GetRuntimeData() { return runtimeData_; }

private:
    static void OnRuntimeAnswer(std::uint64_t generation, int status, bool networkError, std::string_view body);

    static inline bool configUpdated_ = false;
    static inline bool runtimeDataUpdated_ = false;
    static inline RuntimeData runtimeData_{};
    static inline std::int64_t runtimeDataRealtimeOffset_ = 0;  // real seconds when the answer came
    static inline std::int64_t requestTime_ = 0;                // real seconds of the last request
    static inline std::uint64_t generation_ = 0;                // Reset drops answers of an earlier run
    static inline bool warnedNoEndpoint_ = false;
};
