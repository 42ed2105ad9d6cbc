// Trusted server time against a real HTTP server on 127.0.0.1: the configuration's own timestamp,
// the cached configuration that needs the runtime endpoint, the 10 s request spacing, and the
// answers that must not count as trusted time.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"
#include "foundation/VorlixKitServerTime.h"
#include "support/TestHttpServer.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestHttpServer;

// The two stamps lie 100,000,000 s apart while the tests move the clock by seconds or minutes, so
// a live time shows which source it was counted from.
constexpr std::int64_t kConfigTime = 1'700'000'000;  // the delivery's stamp
constexpr std::int64_t kServerTime = 1'800'000'000;  // the endpoint's answer

// Each test writes its own settings files into a temporary folder and moves a fake clock, while
// the requests go over a real socket. The stored stamp and the SDK outlive a test, so both SetUp
// and TearDown reset the kit. TearDown runs before the members are destroyed, so the SDK shuts
// down while the engine and the server still exist.
class ServerTimeTest : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("SLOWMO_SDK_ENDPOINT");  // the endpoint comes from each test's settings file
        VorlixKitServerTime::Reset();
        folder_ = fs::temp_directory_path() / ("slowmo-servertime-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        // The unnamed stream closes at the end of this statement, so the file is complete on disk
        // before StartSdk hands its path to the SDK.
        std::ofstream(folder_ / "remote.json") << R"({"runtime": {"timestamp": )" << kConfigTime << "}}";
    }
    void TearDown() override {
        engine::Sdk::Shutdown();
        VorlixKitServerTime::Reset();
        fs::remove_all(folder_);
    }

    // Starts the SDK with its runtime endpoint at `endpoint`; `cached`: an earlier run already saw
    // this configuration.
    void StartSdk(const std::string& endpoint, bool cached) {
        std::ofstream(folder_ / "sdk.json") << R"({"endpoint": ")" << endpoint << R"("})";
        engine::SdkSettings settings;
        settings.remoteConfigFile = folder_ / "remote.json";
        settings.sdkConfigFile = folder_ / "sdk.json";
        engine::Sdk::Start(settings);
        // The stored stamp now equals the one in remote.json, so the configuration no longer
        // counts as new and only the endpoint can make the time fresh.
        if (cached) VorlixKitServerTime::SaveLastConfigTimestamp(kConfigTime);
    }

    // Moves real time to `seconds` since start.
    static void At(double seconds) {
        // The argument is a point in time, not a step: At(5) followed by At(12) advances the clock
        // by 7 s. Calls within a test therefore go upwards.
        engine::Time::AdvanceFakeClock(seconds - engine::Time::RealtimeSinceStartup());
    }
    // Runs frames without moving the clocks until every request has been delivered.
    void Deliver() {
        // The limit is measured on the steady clock because the fake one stands still here; an
        // answer that never comes ends the loop after 10 s instead of hanging the test.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (engine::Web::InFlight() > 0 && std::chrono::steady_clock::now() < end) {
            engine_.Step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A failed ASSERT leaves only this helper, so the calling test still runs its remaining
        // checks.
        ASSERT_EQ(engine::Web::InFlight(), 0);
    }
    static std::int64_t Seconds() { return std::int64_t(engine::Time::RealtimeSinceStartup()); }

    engine::Engine engine_;
    TestHttpServer server_;
    fs::path folder_;
};

TEST_F(ServerTimeTest, NewConfigurationTimestampIsFreshAtOnceAndStored) {
    StartSdk(server_.Base(), /*cached=*/false);
    // The fraction is dropped from the live time: 3.7 s after the start adds 3 to the stamp.
    At(3.7);
    EXPECT_TRUE(VorlixKitServerTime::IsTimeFresh());
    EXPECT_EQ(VorlixKitServerTime::LoadLastConfigTimestamp(), kConfigTime);
    EXPECT_EQ(VorlixKitServerTime::GetLiveServerTime(), kConfigTime + 3);
    // At 20 s the 10 s spacing no longer holds a request back, so the zero count below comes from
    // the trusted configuration alone.
    At(20);
    EXPECT_TRUE(VorlixKitServerTime::IsTimeFresh());
    EXPECT_EQ(engine::Web::InFlight(), 0);
    EXPECT_EQ(server_.Requests("/runtime"), 0) << "the configuration vouches for the time: no request";
}

TEST_F(ServerTimeTest, CachedConfigurationWaitsForTheRuntimeAnswer) {
    server_.Route("/runtime", 200, R"({"timestamp": )" + std::to_string(kServerTime) + R"(, "country": "DE"})");
    StartSdk(server_.Base(), /*cached=*/true);

    At(5);
    EXPECT_FALSE(VorlixKitServerTime::IsTimeFresh());
    EXPECT_EQ(engine::Web::InFlight(), 0) << "no request in the first 10 s of a run";
    EXPECT_EQ(VorlixKitServerTime::GetLiveServerTime(), kConfigTime + 5) << "untrusted, but always a value";

    At(12);
    // The query itself sends the request and returns without waiting. Deliver runs frames only
    // while something is in flight, so without this call it would return at once and no request
    // would be counted.
    EXPECT_FALSE(VorlixKitServerTime::IsTimeFresh()) << "the answer has not come yet";
    Deliver();
    EXPECT_EQ(server_.Requests("/runtime"), 1);
    EXPECT_NE(server_.LastRequest().find("GET /runtime HTTP/1.1"), std::string::npos) << server_.LastRequest();
    EXPECT_TRUE(VorlixKitServerTime::IsTimeFresh());
    EXPECT_EQ(VorlixKitServerTime::GetRuntimeData().country, "DE");
    // The answer arrived with the clock at 12 s, so 60.5 s have passed since and 60 whole seconds
    // are added to the server's stamp.
    At(72.5);
    EXPECT_EQ(VorlixKitServerTime::GetLiveServerTime(), kServerTime + 60);
}

TEST_F(ServerTimeTest, RequestsAreAtLeastTenSecondsApart) {
    // An error answer keeps the time untrusted, so each later query has a reason to ask again and
    // only the spacing limits the count.
    server_.Route("/runtime", 503, R"({"error": "busy"})");
    StartSdk(server_.Base(), /*cached=*/true);
    // The requests go out at 11, 22 and 32.5 s. The query at 21 s comes exactly 10 s after the
    // first request and still sends nothing; the one at 31.5 s is 9.5 s after the second.
    const struct { double at; int requests; } calls[] = {{9.9, 0}, {11, 1}, {15, 1}, {21, 1}, {22, 2}, {31.5, 2}, {32.5, 3}};
    for (const auto& call : calls) {
        At(call.at);
        EXPECT_FALSE(VorlixKitServerTime::IsTimeFresh()) << call.at;
        Deliver();
        EXPECT_EQ(server_.Requests("/runtime"), call.requests) << "after the call at " << call.at << " s";
    }
}

// Every failure leaves the time untrusted, keeps the configuration's time and retries after 10 s.
TEST_F(ServerTimeTest, FailedAnswersAreNotTrustedTime) {
    struct Case {
        const char* what;
        int status;  // 0: nothing listens at the endpoint
        std::string body;
        bool logged;  // "Web Request error"
    };
    const Case cases[] = {
        {"error status with a JSON body", 500, R"({"message": "down"})", true},
        {"error status with a timestamp", 404, R"({"timestamp": 1800000000})", true},
        {"no timestamp", 200, "{}", true},
        {"zero timestamp", 200, R"({"timestamp": 0, "country": "DE"})", true},
        {"negative timestamp", 200, R"({"timestamp": -5})", true},
        {"not JSON", 200, "<html>maintenance</html>", true},
        {"refused connection", 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server for each case starts its request count at zero. With status 0 it still
        // runs, but the endpoint points to a closed port instead.
        TestHttpServer server;
        server.Route("/runtime", c.status, c.body);
        const std::string endpoint =
            c.status ? server.Base() : "http://127.0.0.1:" + std::to_string(testing_support::ClosedPort());
        // One test starts the SDK once per case, so the clean-up that TearDown does between tests
        // is repeated here.
        engine::Sdk::Shutdown();
        VorlixKitServerTime::Reset();
        StartSdk(endpoint, /*cached=*/true);
        // The waits are relative to this reading because the clock moves on from case to case. The
        // expected live time still counts from the engine's start: with start at 22, the first
        // query falls at 33 s and expects kConfigTime + 33.
        const double start = engine::Time::RealtimeSinceStartup();

        // The capture begins after StartSdk, so lines logged during the start cannot satisfy the
        // check.
        engine::LogCapture log;
        At(start + 11);
        EXPECT_FALSE(VorlixKitServerTime::IsTimeFresh());
        Deliver();
        EXPECT_FALSE(VorlixKitServerTime::IsTimeFresh());
        EXPECT_FALSE(VorlixKitServerTime::RuntimeDataUpdated());
        EXPECT_EQ(VorlixKitServerTime::GetLiveServerTime(), kConfigTime + Seconds());
        EXPECT_EQ(log.Contains("Web Request error", engine::LogLevel::Error), c.logged) << log.Text();

        At(start + 22);
        EXPECT_FALSE(VorlixKitServerTime::IsTimeFresh());
        EXPECT_EQ(engine::Web::InFlight(), 1) << "a retry 10 s later";
        Deliver();
        if (c.status) {
            EXPECT_EQ(server.Requests("/runtime"), 2);
        }
    }
}

TEST_F(ServerTimeTest, WithoutAnEndpointNothingIsSentAndItIsSaidOnce) {
    StartSdk("", /*cached=*/true);
    engine::LogCapture log;
    // The queries are 11 s apart, so the spacing excuses none of them: each would send a request
    // if there were an endpoint.
    for (double at : {11.0, 22.0, 33.0}) {
        At(at);
        EXPECT_FALSE(VorlixKitServerTime::IsTimeFresh());
        EXPECT_EQ(engine::Web::InFlight(), 0);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << log.Text();
    EXPECT_TRUE(log.Contains("no runtime endpoint", engine::LogLevel::Warning));
}

}  // namespace
