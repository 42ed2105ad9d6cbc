#pragma once
// Web requests: HTTP(S) GET on libcurl, run on one worker thread. A completion runs on the main
// thread at the start of a later frame (the engine's input phase), so it may touch scene objects;
// it runs exactly once, unless the request is cancelled or the engine goes away first.
// TLS certificates and host names are always verified.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Why no HTTP answer came back. None means the server answered (with any status).
enum class WebError { None, Offline, BadUrl, CannotResolve, CannotConnect, Timeout, Tls, TooLarge, Other };

struct WebRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;  // name, value
    double timeoutSeconds = 10;  // the whole transfer, connecting included; kept within [0.001, 600]
};

struct WebResponse {
    WebError error = WebError::None;
    std::string errorText;  // what went wrong, for the log; empty when the server answered
    int status = 0;         // the HTTP status, when the server answered
    std::string body;

    bool IsNetworkError() const { return error != WebError::None; }
    bool IsSuccess() const { return !IsNetworkError() && status >= 200 && status < 300; }
};

class Web {
public:
    using Completion = std::function<void(const WebResponse&)>;
    using RequestId = std::uint64_t;

    // Starts a GET and returns at once. Main thread only.
    static RequestId Get(WebRequest request, Completion done);
    // The completion of `id` will not run; its transfer is abandoned. Unknown ids are ignored.
    static void Cancel(RequestId id);
    // Requests started and not yet delivered or cancelled.
    static int InFlight();
    // Delivers the finished requests. The engine's frame calls it; call it by hand only where no
    // Engine exists.
    static void Pump();

    // A cheap check that never blocks: false only while the device is set offline.
    static bool InternetReachable();
    // Offline: every request ends as an Offline network failure without touching the network.
    // Starts as the environment variable SLOWMO_OFFLINE says (set and not "0": offline).
    static void SetOffline(bool offline);

    static constexpr std::size_t MaxBodyBytes = std::size_t(16) << 20;
};

const char* ToString(WebError error);

}  // namespace engine
