/*
 * Measures real time from a steady clock or a hand-advanced fake one, and clamps what callers set
 * on the shared static clock values.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {
const auto g_start = std::chrono::steady_clock::now();
}

double Time::RealtimeSinceStartup() {
    if (fakeClock_) return fakeNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

void Time::SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }
void Time::SetFixedDeltaTime(float step) { fixedDeltaTime_ = std::max(0.0001f, step); }
void Time::UseFakeClock(bool fake) { fakeClock_ = fake; }
void Time::AdvanceFakeClock(double seconds) { fakeNow_ += std::max(0.0, seconds); }

// Leaves fakeClock_ as it was: the fake reading returns to 0, but the choice of clock survives.
void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    elapsed_ = unscaledElapsed_ = 0;
    timeScale_ = 1;
    fixedDeltaTime_ = 0.02f;
    inFixedStep_ = false;
    frameCount_ = 0;
    fakeNow_ = 0;
}

}  // namespace engine
