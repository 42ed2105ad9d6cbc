#pragma once
// The engine's clocks. Scaled time follows the time scale (slow motion, pause); unscaled time
// follows the frame step; real time is the wall clock since start, or a fake clock that the
// headless engine and the tests advance by hand. All in seconds. Written by the engine's frame.
#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled: what gameplay and physics see.
    static float DeltaTime() { return deltaTime_; }
    static double Elapsed() { return elapsed_; }
    // Unscaled: screens, fades and level-end delays.
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static double UnscaledElapsed() { return unscaledElapsed_; }
    // Wall-clock seconds since the engine started (fake clock: advanced by the steps).
    static double RealtimeSinceStartup();

    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale);  // clamped to >= 0

    // The fixed step in scaled seconds; the game sets 0.02 x time scale so physics follows slow motion.
    static float FixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float step);  // clamped to >= 0.0001
    // Inside FixedUpdate, DeltaTime() is the fixed step.
    static bool InFixedStep() { return inFixedStep_; }

    static std::int64_t FrameCount() { return frameCount_; }
    // The most scaled time one frame may feed the fixed steps (stops a spiral after a stall).
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

    // Real time: the fake clock is on by default for the headless engine and tests.
    static void UseFakeClock(bool fake);
    static void AdvanceFakeClock(double seconds);

private:
    friend class Engine;
    static void Reset();

    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double elapsed_ = 0;
    static inline double unscaledElapsed_ = 0;
    static inline float timeScale_ = 1;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline bool inFixedStep_ = false;
    static inline std::int64_t frameCount_ = 0;
    static inline bool fakeClock_ = true;
    static inline double fakeNow_ = 0;
};

}  // namespace engine
