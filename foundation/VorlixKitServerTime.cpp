/*
 * Decides whether a server-given time is available and extrapolates it with the engine's real-time
 * clock. IsTimeFresh comes first: it sets configUpdated_, which GetLiveServerTime uses to choose
 * its base, and it starts a request when neither source has vouched for the time. The answer
 * arrives later through OnRuntimeAnswer, so a caller has to ask again.
 */
#include "foundation/VorlixKitServerTime.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/data/Fields.h"
#include "engine/data/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"
#include "foundation/VorlixKit.h"

namespace {

std::int64_t RealSeconds() { return static_cast<std::int64_t>(std::trunc(engine::Time::RealtimeSinceStartup())); }

std::int64_t ConfigTimestamp() { return VorlixKit::remoteConfig().runtime.timestamp; }

}  // namespace

bool VorlixKitServerTime::IsTimeFresh() {
    if (configUpdated_) return true;
    const std::int64_t config = ConfigTimestamp();
    // The test is for difference, not for a later time. Saving at once means another run with the
    // same configuration no longer passes here, so configUpdated_ keeps the result for this one.
    if (LoadLastConfigTimestamp() != config) {
        // Newer than the configuration the last run saw, so it came from the server now.
        SaveLastConfigTimestamp(config);
        configUpdated_ = true;
        return true;
    }
    if (runtimeDataUpdated_) return true;
    TryRequestRuntime();
    return false;
}

std::int64_t VorlixKitServerTime::GetLiveServerTime() {
    // An answer of 1000 that arrived at real second 40 gives 1000 + 55 - 40 = 1015 at second 55.
    if (!configUpdated_ && runtimeDataUpdated_) return runtimeData_.timestamp + RealSeconds() - runtimeDataRealtimeOffset_;
    return ConfigTimestamp() + RealSeconds();
}

void VorlixKitServerTime::TryRequestRuntime() {
    const double now = engine::Time::RealtimeSinceStartup();
    // requestTime_ is truncated but now is not: a request at 12.9 is stored as 12, so the next may
    // go out just after 22.
    if (!(now > double(requestTime_ + REQUEST_INTERVAL))) return;
    // Stamped before the URL check, so a missing endpoint is also looked up only once per
    // interval.
    requestTime_ = RealSeconds();
    const std::string url = engine::Sdk::Instance().RuntimeUrl();
    if (url.empty()) {
        if (std::exchange(warnedNoEndpoint_, true)) return;
        engine::Log::Warning("Server time: no runtime endpoint is set (SLOWMO_SDK_ENDPOINT or --sdk-config "
                             "\"endpoint\"); the time stays untrusted");
        return;
    }
    // Captured by value, so the answer can be matched to the run that asked.
    const std::uint64_t generation = generation_;
    engine::Web::Get({url, {}, 10}, [generation](const engine::WebResponse& response) {
        OnRuntimeAnswer(generation, response.status, response.IsNetworkError(), response.body);
    });
}

void VorlixKitServerTime::OnRuntimeAnswer(std::uint64_t generation, int status, bool networkError,
                                          std::string_view body) {
    if (generation != generation_) return;
    if (networkError) {
        engine::Log::Debug("Server time: the runtime request did not reach the server");
        return;
    }
    if (status < 200 || status >= 300) {
        engine::Log::Error("Web Request error: the runtime endpoint answered status ", status);
        return;
    }
    RuntimeData data;
    std::string error;
    if (!engine::FromJsonText(body, data, &error)) {
        engine::Log::Error("Web Request error: the runtime answer does not read (", error, ")");
        return;
    }
    if (data.timestamp <= 0) {
        engine::Log::Error("Web Request error: the runtime answer has no positive timestamp");
        return;
    }
    // Reached only after all checks, so a bad answer leaves earlier data intact.
    runtimeData_ = std::move(data);
    runtimeDataUpdated_ = true;
    runtimeDataRealtimeOffset_ = RealSeconds();
}

std::int64_t VorlixKitServerTime::LoadLastConfigTimestamp() {
    return engine::Engine::Store().GetInt(key, 0);
}

void VorlixKitServerTime::SaveLastConfigTimestamp(std::int64_t timestamp) {
    engine::Engine::Store().SetInt(key, static_cast<int>(timestamp));
}

void VorlixKitServerTime::Reset() {
    configUpdated_ = false;
    runtimeDataUpdated_ = false;
    runtimeData_ = {};
    runtimeDataRealtimeOffset_ = 0;
    requestTime_ = 0;
    warnedNoEndpoint_ = false;
    // Counted up, not zeroed, so a pending answer can't match. The stored configuration timestamp
    // is kept.
    ++generation_;
}
