/*
 * Provides timing, line geometry, rotation and smoothing helpers. The timer and the smoothing
 * functions advance by the engine's scaled frame time and carry state between frames, the timer in
 * its own member and the smoothing in the caller's velocity. Smoothing runs one scalar spring per
 * axis.
 */
#include "foundation/QuixUtils.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/time/Time.h"
#include "foundation/MiscExtensions.h"

namespace QuixUtils {

void Timer::Run() {
    time_ += engine::Time::DeltaTime();
    if (time_ > interval) {
        // One interval comes off per frame, so a backlog drains over several: with interval 1 and
        // 2.5 gathered, 1.5 stays and the next frame calls again.
        time_ -= interval;
        if (call) call();
    }
}

bool LineLineIntersection(engine::Vector3& point, const engine::Vector3& linePoint1, const engine::Vector3& lineVec1,
                          const engine::Vector3& linePoint2, const engine::Vector3& lineVec2) {
    const engine::Vector3 d = linePoint2 - linePoint1;
    const engine::Vector3 c12 = glm::cross(lineVec1, lineVec2);
    const engine::Vector3 c32 = glm::cross(d, lineVec2);
    const float planarFactor = glm::dot(d, c12);
    const float sqr = glm::dot(c12, c12);
    // The first test finds the lines coplanar, the second not parallel, which also keeps the
    // division below away from zero. Both limits are absolute, so the lengths of the direction
    // vectors affect them.
    if (std::fabs(planarFactor) < 0.0001f && sqr > 0.0001f) {
        // s counts lengths of lineVec1: from the origin along (1,0,0), against (2,-1,0) along
        // (0,1,0), s is 2 and the point (2,0,0).
        const float s = glm::dot(c32, c12) / sqr;
        point = linePoint1 + lineVec1 * s;
        return true;
    }
    point = engine::Vectors::Zero;
    return false;
}

engine::Vector3 LerpVec3(const engine::Vector3& a, const engine::Vector3& b, float w) { return a + (b - a) * w; }

std::int32_t GetTimestamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::int32_t(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

engine::Quaternion GetRotationBetween(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = b - a;
    // Against zero the relative tolerance never helps, so only a practically zero squared length
    // counts; LookRotation would have no direction then.
    if (MiscExtensions::Approx(glm::dot(d, d), 0)) return engine::Quaternions::Identity;
    return engine::Quaternions::LookRotation(d, engine::Vectors::Up);
}

engine::Vector3 RotateAroundPoint(const engine::Vector3& point, const engine::Vector3& pivot, const engine::Quaternion& rotation) {
    return pivot + rotation * (point - pivot);
}

namespace {

// The critically damped spring of game smoothing (no speed limit), over `dt` seconds.
float SmoothDampScalar(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite for a zero or negative time.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays at or below 1 for long frames: x = 1 gives 0.3683 against
    // 0.3679.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) {  // overshot: stop at the goal
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0.0f;
    }
    return output;
}

float DeltaAngle(float current, float target) {
    // fmod keeps the sign of the difference, so the steps below bring it into (-180, 180]: 350 to
    // 10 gives -340, then 20.
    float delta = std::fmod(target - current, 360.0f);
    if (delta < 0) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

}  // namespace

engine::Vector3 SmoothDampVec3(const engine::Vector3& start, const engine::Vector3& goal, engine::Vector3& velocity, float time) {
    const float dt = engine::Time::DeltaTime();
    engine::Vector3 out;
    for (int i = 0; i < 3; ++i) out[i] = SmoothDampScalar(start[i], goal[i], velocity[i], time, dt);
    return out;
}

engine::Vector3 SmoothDampVec3Angle(const engine::Vector3& start, const engine::Vector3& goal, engine::Vector3& velocity, float time) {
    const float dt = engine::Time::DeltaTime();
    engine::Vector3 out;
    // The goal is restated relative to start, so the result may leave 0 to 360: from 350 towards
    // 10 the spring heads for 370.
    for (int i = 0; i < 3; ++i)
        out[i] = SmoothDampScalar(start[i], start[i] + DeltaAngle(start[i], goal[i]), velocity[i], time, dt);
    return out;
}

}  // namespace QuixUtils
