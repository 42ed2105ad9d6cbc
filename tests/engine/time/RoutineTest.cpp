#include "engine/time/Routine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/time/Tweens.h"

namespace engine {
namespace {

struct Host : Component {};

// Sets its flag when the routine's frame is destroyed.
struct Sentinel {
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

class RoutineTest : public testing::Test {
protected:
    void Steps(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine_.Step(dt);
    }

    Engine engine_;
    Host& host_ = GameObject::Create("Host").AddComponent<Host>();
};

Routine Record(std::vector<std::string>& log, float scaled, float real) {
    log.push_back("begin " + std::to_string(Time::FrameCount()));
    co_await NextFrame();
    log.push_back("frame " + std::to_string(Time::FrameCount()));
    co_await Seconds(scaled);
    log.push_back("scaled " + std::to_string(Time::FrameCount()));
    co_await RealSeconds(real);
    log.push_back("real " + std::to_string(Time::FrameCount()));
}

// Scaled seconds follow the time scale as it changes; real seconds do not.
TEST_F(RoutineTest, WaitsUnderAChangedTimeScale) {
    std::vector<std::string> log;
    Routines::Start(host_, Record(log, 1, 1));
    EXPECT_EQ(log, std::vector<std::string>{"begin 0"});
    Steps(1);  // frame 1 resumes the NextFrame; the 1 s wait starts at elapsed 0.1
    Steps(4);  // elapsed 0.5
    Time::SetTimeScale(0.25f);
    Steps(23);  // frame 28: elapsed 1.075
    EXPECT_EQ(log.size(), 2u);
    Steps(1);  // frame 29: elapsed 1.1; the real wait starts at 2.9 s
    EXPECT_EQ(log.size(), 3u);
    Steps(9);
    EXPECT_EQ(log.size(), 3u);
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 0", "frame 1", "scaled 29", "real 39"}));
    EXPECT_EQ(Routines::Count(host_), 0);
}

Routine Nested(std::vector<std::string>& log, bool& flag, Tween tween) {
    co_await Until([&] { return flag; });
    log.push_back("flag");
    co_await [](std::vector<std::string>& log) -> Routine {
        co_await NextFrame();
        log.push_back("inner");
    }(log);
    log.push_back("after inner");
    co_await WaitFor(tween);
    log.push_back("tween done " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, UntilNestedRoutinesAndTweens) {
    std::vector<std::string> log;
    bool flag = false;
    float value = 0;
    Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1);
    Routines::Start(host_, Nested(log, flag, tween));
    Steps(3);
    EXPECT_TRUE(log.empty());
    flag = true;
    Steps(1);
    EXPECT_EQ(log, std::vector<std::string>{"flag"});
    Steps(1);
    EXPECT_EQ(log.size(), 3u);
    Steps(5);  // the tween ends in frame 10; the routine sees it in frame 11's routine phase
    EXPECT_EQ(log.size(), 3u);
    Steps(1);
    EXPECT_EQ(log.back(), "tween done 11");
}

Routine Forever(int& ticks, bool& destroyed) {
    Sentinel sentinel{&destroyed};
    while (true) {
        ++ticks;
        co_await NextFrame();
    }
}

// Runs Forever as a step of itself: stopping it must free the inner frame too.
Routine Outer(int& ticks, bool& destroyed) { co_await Forever(ticks, destroyed); }

// The owner going away in any way ends its routines at once, with their frames.
TEST_F(RoutineTest, EndsWhenItsOwnerStops) {
    enum How { Deactivate, Disable, DestroyObject, DestroyComponent, Stop };
    for (How how : {Deactivate, Disable, DestroyObject, DestroyComponent, Stop}) {
        SCOPED_TRACE(int(how));
        GameObject& o = GameObject::Create("Owner");
        Host& owner = o.AddComponent<Host>();
        int ticks = 0;
        bool destroyed = false;
        const RoutineHandle r = Routines::Start(owner, Outer(ticks, destroyed));
        Steps(2);
        EXPECT_EQ(ticks, 3);
        switch (how) {
            case Deactivate: o.SetActive(false); break;
            case Disable: owner.SetEnabled(false); break;
            case DestroyObject: Destroy(&o); break;
            case DestroyComponent: Destroy(&owner); break;
            case Stop: Routines::Stop(r); break;
        }
        Steps(1);  // a destruction happens at the end of this frame; the routine still ran in it
        const int seen = ticks;
        EXPECT_LE(seen, 4);
        Steps(3);
        EXPECT_EQ(ticks, seen);
        EXPECT_TRUE(destroyed);
        EXPECT_FALSE(Routines::IsRunning(r));
        if (how == Deactivate) {
            o.SetActive(true);  // no resurrection
            Steps(2);
            EXPECT_EQ(ticks, seen);
        }
    }
}

// Deactivated and activated again in one step: the old routine is gone, the new one runs alone.
TEST_F(RoutineTest, ReplayInOneStepRunsOneRoutine) {
    struct Replayer : Component {
        int ticks = 0;
        bool destroyed = false;
        void OnEnable() override { Routines::Start(*this, Forever(ticks, destroyed)); }
    };
    GameObject& o = GameObject::Create("Note");
    Replayer& r = o.AddComponent<Replayer>();
    Steps(2);
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(Routines::Count(r), 1);
    const int before = r.ticks;
    Steps(3);
    EXPECT_EQ(r.ticks, before + 3);
}

TEST_F(RoutineTest, RefusesAnInactiveOwner) {
    LogCapture capture;
    GameObject& o = GameObject::Create("Sleeper");
    Host& owner = o.AddComponent<Host>();
    o.SetActive(false);
    int ticks = 0;
    bool destroyed = false;
    EXPECT_FALSE(Routines::Start(owner, Forever(ticks, destroyed)));
    Steps(2);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(capture.Contains("Sleeper", LogLevel::Error));
}

// Steps until `done` or about two seconds of real time.
template <class Done> void StepUntil(Engine& engine, Done done) {
    for (int i = 0; i < 400 && !done(); ++i) {
        engine.Step(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

Routine Hop(std::thread::id& worker, std::thread::id& resumed, int& result) {
    result = co_await OnWorker([&worker] {
        worker = std::this_thread::get_id();
        return 6 * 7;
    });
    resumed = std::this_thread::get_id();
}

TEST_F(RoutineTest, WorkerHopResumesOnTheMainThread) {
    std::thread::id worker, resumed;
    int result = 0;
    const RoutineHandle r = Routines::Start(host_, Hop(worker, resumed, result));
    StepUntil(engine_, [&] { return !Routines::IsRunning(r); });
    EXPECT_EQ(result, 42);
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(resumed, std::this_thread::get_id());
}

Routine Throwing(bool& after, bool& destroyed) {
    Sentinel sentinel{&destroyed};
    co_await OnWorker([] { throw std::runtime_error("disk on fire"); });
    after = true;
}

TEST_F(RoutineTest, ThrowingWorkerIsLoggedAndEndsTheRoutine) {
    LogCapture capture;
    bool after = false, destroyed = false;
    const RoutineHandle r = Routines::Start(host_, Throwing(after, destroyed));
    StepUntil(engine_, [&] { return !Routines::IsRunning(r); });
    EXPECT_FALSE(Routines::IsRunning(r));
    EXPECT_FALSE(after);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(capture.Contains("disk on fire", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("Host", LogLevel::Error));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
