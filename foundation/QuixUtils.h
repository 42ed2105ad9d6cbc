#pragma once
// Shared helpers: weighted picks, the interval timer, geometry, smoothing, time stamps and the
// development log of a collection. The JSON array readers of the same family are in JsonWrap.h.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/Random.h"
#include "foundation/ValueText.h"

namespace QuixUtils {

// An interval timer owned by its user, who calls Run once per frame: `call` runs at most once a
// frame, when the scaled time gathered since the last call passes `interval` (strictly); the time
// above one interval carries over.
class Timer {
public:
    float interval = 0;          // seconds between calls
    std::function<void()> call;  // may be unset

    void Run();

private:
    float time_ = 0;  // scaled seconds since the last call
};

// The first value whose running sum of chances reaches `r`; the first value when none does or the
// lengths differ; the default value for no values. The chances need not sum to 1.
template <class T> T WeightedPick(const std::vector<T>& values, const std::vector<float>& chances, float r) {
    if (values.empty()) return T{};
    if (values.size() == chances.size()) {
        float sum = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            sum += chances[i];
            if (sum >= r) return values[i];
        }
    }
    return values[0];
}
// WeightedPick with r a float draw in [0, 1].
template <class T> T WeightedRandom(const std::vector<T>& values, const std::vector<float>& chances) {
    if (values.empty()) return T{};
    return WeightedPick(values, chances, engine::Random::Range(0.0f, 1.0f));
}

template <class T> T& GetOrAddComponent(engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
}

// Where two lines cross: true and the point when they are coplanar and not parallel, else false
// and the zero point.
bool LineLineIntersection(engine::Vector3& point, const engine::Vector3& linePoint1, const engine::Vector3& lineVec1,
                          const engine::Vector3& linePoint2, const engine::Vector3& lineVec2);
// a + (b - a) * w, not clamped.
engine::Vector3 LerpVec3(const engine::Vector3& a, const engine::Vector3& b, float w);
// Whole seconds since 1970-01-01 00:00 UTC by the device clock.
std::int32_t GetTimestamp();
// The rotation looking along b - a with world up; the identity when a and b (about) coincide.
engine::Quaternion GetRotationBetween(const engine::Vector3& a, const engine::Vector3& b);
engine::Vector3 RotateAroundPoint(const engine::Vector3& point, const engine::Vector3& pivot, const engine::Quaternion& rotation);
// Critically damped smoothing per axis over `time` seconds of the frame's scaled delta time;
// `velocity` is the caller's and is updated in place.
engine::Vector3 SmoothDampVec3(const engine::Vector3& start, const engine::Vector3& goal, engine::Vector3& velocity, float time);
// The same on angles in degrees, each axis the short way round.
engine::Vector3 SmoothDampVec3Angle(const engine::Vector3& start, const engine::Vector3& goal, engine::Vector3& velocity, float time);

// One debug line: the message, then each element's text followed by ", ".
template <class Collection> void LogEnumerable(std::string_view message, const Collection& collection) {
    std::string line(message);
    for (const auto& e : collection) line += ValueText(e) + ", ";
    engine::Log::Debug(line);
}
template <class Collection> void LogEnumerable(const Collection& collection) { LogEnumerable("", collection); }

}  // namespace QuixUtils
