/*
 * Sends requests through Web to a local test server while stepping engine frames, since
 * completions are delivered by a frame and not by Get itself. Fetch is the usual path: it queues a
 * request, steps until the completion has run, and returns what was recorded. Tests that need to
 * watch the frames or cancel a request call Web::Get and StepUntil themselves. The offline flag
 * and the list of requests in flight belong to Web, not to the fixture, so they have to be clean
 * again for the next test.
 */
#include "engine/platform/WebRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "support/TestHttpServer.h"

namespace engine {
namespace {

// /hello  200 "hello, slowmo"   /missing  404 "no such page"   /silent  never answers
class TestServer : public testing_support::TestHttpServer {
public:
    // /missing is deliberately not registered: its 404 is the base server's answer to an unknown
    // path.
    TestServer() {
        Route("/hello", 200, "hello, slowmo");
        Hold("/silent");
    }
};

using testing_support::ClosedPort;

class WebTest : public testing::Test {
protected:
    // The flag is static and would make the requests of later tests fail as offline.
    void TearDown() override { Web::SetOffline(false); }

    // Steps frames (1/60 s each, a few real milliseconds apart) until `done` or `realSeconds` pass.
    template <class Pred> int StepUntil(Pred done, double realSeconds = 10) {
        // The limit is real time, because the network does not follow the engine's clock: a frame
        // advances the game by 1/60 s but takes only a few real milliseconds.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        int frames = 0;
        while (!done() && std::chrono::steady_clock::now() < end) {
            engine_->Step(1.0f / 60);
            ++frames;
            // Without the pause the loop would race through frames while the answer is still on
            // its way.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frames;
    }

    // Gets `url` and steps until its completion runs; records the calls.
    struct Outcome {
        // A count and not a flag, so that a completion run twice is noticed.
        int calls = 0;
        WebResponse response;
        bool onMainThread = false;
    };
    Outcome Fetch(WebRequest request) {
        Outcome out;
        const auto main = std::this_thread::get_id();
        Web::Get(std::move(request), [&out, main](const WebResponse& r) {
            ++out.calls;
            out.response = r;
            out.onMainThread = std::this_thread::get_id() == main;
        });
        // Holds for failures known at once too, such as a bad address: the caller never gets its
        // completion from inside Get.
        EXPECT_EQ(out.calls, 0) << "a completion must wait for a frame";
        StepUntil([&] { return out.calls > 0; });
        for (int i = 0; i < 3; ++i) engine_->Step(1.0f / 60);  // a second call would show here
        return out;
    }

    // Declared before the engine and so destroyed after it, which keeps the server up until the
    // engine has dropped its requests.
    TestServer server_;
    // Optional so that a test can destroy the engine and build another one halfway through.
    std::optional<Engine> engine_{std::in_place};
};

TEST_F(WebTest, OkAnswerBringsStatusAndBodyOnTheMainThread) {
    LogCapture log;
    // The line break in the X-Bad value would start a header of its own if it were sent. The
    // request must still go out, with the good header only.
    const Outcome out = Fetch({server_.Url("/hello"), {{"X-Game", "slowmo"}, {"X-Bad", "a\r\nX-Injected: 1"}}, 5});
    EXPECT_EQ(out.calls, 1);
    EXPECT_TRUE(out.onMainThread);
    EXPECT_FALSE(out.response.IsNetworkError());
    EXPECT_TRUE(out.response.IsSuccess());
    EXPECT_EQ(out.response.status, 200);
    EXPECT_EQ(out.response.body, "hello, slowmo");
    EXPECT_NE(server_.LastRequest().find("X-Game: slowmo\r\n"), std::string::npos) << server_.LastRequest();
    EXPECT_EQ(server_.LastRequest().find("X-Injected"), std::string::npos) << "a header with a line break is dropped";
    EXPECT_TRUE(log.Contains("X-Bad", LogLevel::Error));
}

TEST_F(WebTest, ErrorStatusIsAnAnswerNotANetworkFailure) {
    // Any HTTP answer counts as reaching the server, so the body and status are delivered although
    // IsSuccess is false.
    const Outcome out = Fetch({server_.Url("/missing"), {}, 5});
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.response.IsNetworkError());
    EXPECT_FALSE(out.response.IsSuccess());
    EXPECT_EQ(out.response.status, 404);
    EXPECT_EQ(out.response.body, "no such page");
}

TEST_F(WebTest, NetworkFailuresCarryNoStatus) {
    struct Case { std::string url; WebError error; };
    // One case fails while connecting; the others are refused for the address itself, as ftp is
    // not a supported scheme.
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/hello", WebError::CannotConnect},
        {"", WebError::BadUrl},
        {"ftp://127.0.0.1/file", WebError::BadUrl},
    };
    for (const Case& c : cases) {
        const Outcome out = Fetch({c.url, {}, 5});
        EXPECT_EQ(out.calls, 1) << c.url;
        EXPECT_TRUE(out.response.IsNetworkError()) << c.url;
        EXPECT_EQ(out.response.error, c.error) << c.url << ": " << out.response.errorText;
        // Zero is no HTTP status, so it cannot be mistaken for an answer.
        EXPECT_EQ(out.response.status, 0) << c.url;
        EXPECT_FALSE(out.response.errorText.empty()) << c.url;
    }
}

TEST_F(WebTest, SilentServerTimesOutWhileFramesGoOn) {
    const auto start = std::chrono::steady_clock::now();
    int calls = 0;
    WebResponse response;
    Web::Get({server_.Url("/silent"), {}, 0.3}, [&](const WebResponse& r) {
        ++calls;
        response = r;
    });
    // StepUntil gives up only after 10 s, so ending well before that shows the request's own 0.3 s
    // timeout at work.
    const int frames = StepUntil([&] { return calls > 0; });
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(response.error, WebError::Timeout) << response.errorText;
    // With 2 ms pauses, 0.3 s has room for up to 150 frames. Ten is a low bar for slow machines,
    // yet a Get that blocked would miss it.
    EXPECT_GT(frames, 10) << "frames must keep running while the request waits";
    EXPECT_LT(waited, 5.0) << "the request must end near its 0.3 s timeout";
}

TEST_F(WebTest, OfflineDeviceFailsRequestsWithoutTheNetwork) {
    EXPECT_TRUE(Web::InternetReachable());
    Web::SetOffline(true);
    EXPECT_FALSE(Web::InternetReachable());
    const Outcome out = Fetch({server_.Url("/hello"), {}, 5});
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.response.error, WebError::Offline);
    // The server must have seen nothing: the request fails before it is sent.
    EXPECT_EQ(server_.LastRequest(), "");
}

TEST_F(WebTest, CancelledOrOrphanedRequestsNeverCallBackAndTheNextEngineIsServed) {
    int calls = 0;
    // Both completions share one counter, which must still be 0 at the end.
    const Web::RequestId cancelled = Web::Get({server_.Url("/hello"), {}, 5}, [&](const WebResponse&) { ++calls; });
    Web::Cancel(cancelled);
    Web::Get({server_.Url("/silent"), {}, 5}, [&](const WebResponse&) { ++calls; });
    // The condition is never true, so this simply runs frames for 0.2 s, time enough for /hello to
    // answer had it not been cancelled.
    StepUntil([] { return false; }, 0.2);
    EXPECT_EQ(Web::InFlight(), 1);

    engine_.reset();  // the silent request is dropped with its engine
    EXPECT_EQ(Web::InFlight(), 0);
    engine_.emplace();
    const Outcome out = Fetch({server_.Url("/hello"), {}, 5});
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.response.status, 200);
    // Checked last, after the new engine has run its frames, so that a late completion from the
    // old one would be counted.
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
